/*
 * Swaps the places of page items, lays a copy of an arrow along a line, and draws shapes behind
 * named items. An item's place has two halves, its position on the pasteboard and its slot in the
 * hierarchy, and SwapItemPlaces exchanges both. ExchangeNamedItems builds a rotation out of such
 * swaps, CreateArrowAlongLine deletes the line only after the arrow has been measured against it,
 * and CreateBackgroundShapes creates, stacks and styles one shape at a time. A failure returns at
 * once and leaves the steps already made to the caller.
 */
#include "items/NamedItemShapes.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/NamedItems.h"
#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ItemShapeUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// √2 to twelve decimals, as the oval has always been drawn.
constexpr PMReal kOvalGrowth = 1.414213562373;
constexpr PMReal kPi = 3.141592653589793;
constexpr PMReal kTolerance = 1e-8;

// A slot in the hierarchy: the parent and the index among its children, lower meaning further
// back. It can go stale once a child of that parent is added, removed or moved.
struct Place {
    UIDRef parent;
    int32 index = -1;
};

bool PlaceOf(const UIDRef& item, Place& place) {
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    if (!h || !h->GetParentUID().IsValid()) return false;
    place.parent = UIDRef(item.GetDataBase(), h->GetParentUID());
    InterfacePtr<IHierarchy> parent(place.parent, IID_IHIERARCHY);
    if (!parent) return false;
    place.index = parent->GetChildIndex(item.GetUID());
    return true;
}

PMPoint Centre(const UIDRef& item) {
    return GetItemBoundsPoint(item, PMRect::kCenter);
}

// The index of the page of `spread` whose pasteboard bounds hold the point; -1 when none does.
int32 PageIndexAt(ISpread* spread, const PMPoint& p) {
    // Edges count as inside, so a point on the shared edge of two pages goes to the one with the
    // lower index.
    IDataBase* db = ::GetDataBase(spread);
    for (int32 i = 0; i < spread->GetNumPages(); ++i) {
        const PMRect page = GetItemBounds(UIDRef(db, spread->GetNthPageUID(i)), 0);
        if (p.X() >= page.Left() && p.X() <= page.Right() && p.Y() >= page.Top() &&
            p.Y() <= page.Bottom())
            return i;
    }
    return -1;
}

std::vector<UID> NamedItemsOnPage(ISpread* spread, int32 page, const PMString& name) {
    IDataBase* db = ::GetDataBase(spread);
    UIDList onPage(db), tree(db);
    spread->GetItemsOnPage(page, &onPage, kFalse, kFalse, kTrue);
    CollectItemTree(onPage, tree);
    std::vector<UID> named;
    for (UID uid : tree)
        if (GetItemName(UIDRef(db, uid)) == name) named.push_back(uid);
    // std::unique drops only neighbouring equals, so the sort must come first; it also sets the
    // order in which ExchangeNamedItems rotates.
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
}

bool HasPathGeometry(const UIDRef& item) {
    return InterfacePtr<IPathGeometry>(item, IID_IPATHGEOMETRY) != nullptr;
}

bool IsLine(const UIDRef& item) {
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    return PathUtils::IsStraightLine(path) != kFalse;
}

// The grown rectangle about the item's pasteboard centre, its half sides scaled.
PMRect GrownBounds(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                   const PMReal& scale) {
    // An item of 100 by 40 with margins 10 and 5 gets half sides of 60 and 25. Scaled by √2 they
    // are about 84.85 and 35.36, and an oval with these half axes passes through the corners of
    // the 120 by 50 rectangle instead of cutting them off.
    const PMRect b = GetItemBounds(item, 0);
    const PMPoint c = b.GetCenter();
    const PMReal hw = ((b.Right() - b.Left()) + 2 * marginX) * 0.5 * scale;
    const PMReal hh = ((b.Bottom() - b.Top()) + 2 * marginY) * 0.5 * scale;
    return PMRect(c.X() - hw, c.Y() - hh, c.X() + hw, c.Y() + hh);
}

// Each item takes the other's slot; the items stacked between or around them
// keep theirs.
[[nodiscard]] ErrorCode SwapStackingSlots(const UIDRef& a, const Place& pa, const UIDRef& b,
                                          const Place& pb) {
    if (pa.parent.GetUID() == pb.parent.GetUID()) {
        // With children w A x B y, moving B to index 1 gives w B A x y, and moving A to index 3
        // then gives w B x A y.
        const bool aFirst = pa.index < pb.index;
        const UIDRef& back = aFirst ? a : b;
        const UIDRef& front = aFirst ? b : a;
        const int32 low = std::min(pa.index, pb.index), high = std::max(pa.index, pb.index);
        if (HierarchyUtils::MoveChild(pa.parent, front.GetUID(), low) != kSuccess) return kFailure;
        return HierarchyUtils::MoveChild(pa.parent, back.GetUID(), high);
    }
    // Here a takes b's index while b is still in that parent, which pushes b up by one; when b
    // leaves, a keeps the index. By then a has left its old parent, so b can take a's old index
    // there.
    if (HierarchyUtils::ReparentItem(a, pb.parent.GetUID(), -1) != kSuccess ||
        HierarchyUtils::MoveChild(pb.parent, a.GetUID(), pb.index) != kSuccess)
        return kFailure;
    if (HierarchyUtils::ReparentItem(b, pa.parent.GetUID(), -1) != kSuccess) return kFailure;
    return HierarchyUtils::MoveChild(pa.parent, b.GetUID(), pa.index);
}

} // namespace

[[nodiscard]] ErrorCode SwapItemPlaces(const UIDRef& a, const UIDRef& b) {
    Place pa, pb;
    if (!PlaceOf(a, pa) || !PlaceOf(b, pb)) return kFailure;
    // Both centres are read before the first move; read afterwards, a would already lie on b's
    // centre and b's offset would be zero. For centres (10, 10) and (50, 30), a moves by (40, 20)
    // and b by (-40, -20). Items of different sizes trade centres, not corners.
    const PMPoint ca = Centre(a), cb = Centre(b);
    if (MoveItemBy(a, cb.X() - ca.X(), cb.Y() - ca.Y(), cb) != kSuccess) return kFailure;
    if (MoveItemBy(b, ca.X() - cb.X(), ca.Y() - cb.Y(), ca) != kSuccess) return kFailure;
    if (HierarchyUtils::PrepareReparent(a) != kSuccess ||
        HierarchyUtils::PrepareReparent(b) != kSuccess)
        return kFailure;
    return SwapStackingSlots(a, pa, b, pb) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode ExchangeNamedItems(const PMString& name) {
    if (name.IsEmpty()) return kFailure;
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) return kFailure;
    InterfacePtr<ILayoutView> view(LayoutUtils::GetFrontDocument(), IID_ILAYOUTVIEW);
    if (!view) return kFailure;
    const UIDRef first = selection.GetRef(0);
    const PMPoint c = Centre(first);
    InterfacePtr<ISpread> spread(LayoutUtils::QuerySpreadAtPoint(view, c));
    if (!spread) return kFailure;
    const int32 page = PageIndexAt(spread, c);
    if (page < 0) return kFailure;
    const std::vector<UID> named = NamedItemsOnPage(spread, page, name);
    const auto found = std::find(named.begin(), named.end(), first.GetUID());
    if (named.empty() || found == named.end()) return kFailure;
    const size_t last = named.size() - 1;
    IDataBase* db = first.GetDataBase();
    // Swapping with the last item each time makes a rotation. For UIDs 10, 20, 30, 40 with 20
    // selected, the first swap puts 20 in the place of 40 and 40 in that of 20; the second puts 30
    // in the old place of 20 and 40 in that of 30. When the last item is selected, nothing moves
    // and the call succeeds.
    for (auto i = static_cast<size_t>(found - named.begin()); i < last; ++i)
        if (SwapItemPlaces(UIDRef(db, named[i]), UIDRef(db, named[last])) != kSuccess)
            return kFailure;
    return kSuccess;
}

[[nodiscard]] ErrorCode LayArrowAlongLine(const UIDRef& arrow, const UIDRef& line,
                                          const PMReal& width) {
    if (std::abs(width) < kTolerance || !IsLine(line)) return kFailure;
    InterfacePtr<IPathGeometry> path(line, IID_IPATHGEOMETRY);
    // The line's own points carried onto the pasteboard, where the arrow is laid.
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(line);
    const PMPoint p0 = toPasteboard.Transform(path->GetPathPoint(0, 0).GetAnchor());
    const PMPoint p1 =
        toPasteboard.Transform(path->GetPathPoint(0, path->GetNumPoints(0) - 1).GetAnchor());
    const PMReal dx = p1.X() - p0.X(), dy = p1.Y() - p0.Y();
    const PMReal length = std::sqrt(dx * dx + dy * dy);
    // The arrow is sized and its top middle brought to p1 before it is turned, because the top
    // middle of the bounds of a turned arrow would no longer be its tip.
    if (ResizeItem(arrow, Centre(arrow), width, length) != kSuccess) return kFailure;
    const PMPoint q = GetItemBoundsPoint(arrow, PMRect::kTopMiddle);
    if (MoveItemBy(arrow, p1.X() - q.X(), p1.Y() - q.Y(), p1) != kSuccess) return kFailure;
    const PMPoint tip = GetItemBoundsPoint(arrow, PMRect::kTopMiddle);
    // The template has to point up. With y growing downwards, a line running up has atan2 -90 and
    // gives angle 0; one running right gives -90, and one running down -180.
    const PMReal angle = -(std::atan2(dy, dx) * 180 / kPi + 90);
    return RotateItem(arrow, tip, angle) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode ApplyItemListCommand(const UIDList& items, bool16 value) {
    SetItemListFlagCmd cmd;
    cmd.SetFlag(value);
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode CreateArrowAlongLine(const UIDRef& arrowTemplate, const PMReal& width) {
    if (width <= kTolerance) return kFailure;
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.Length() != 2) {
        ShowInfoAlert(PMString("Wrong num", PMString::kDontTranslateDuringCall));
        return kFailure;
    }
    UIDRef line, other;
    const UIDRef first = selection.GetRef(0), second = selection.GetRef(1);
    if (!HasPathGeometry(first) || !HasPathGeometry(second)) return kFailure;
    // When both items are lines, the second assignment wins: the second selected one is followed
    // and deleted. When neither is, line stays invalid and the call fails before a copy is made.
    if (IsLine(first)) line = first, other = second;
    if (IsLine(second)) line = second, other = first;
    if (!line.IsValid()) return kFailure;
    Place otherPlace;
    if (!PlaceOf(other, otherPlace)) return kFailure;
    if (!arrowTemplate.GetDataBase()) return kFailure;
    UIDRef copy;
    if (DuplicateItemInto(arrowTemplate, otherPlace.parent, &copy) != kSuccess) return kFailure;
    if (LayArrowAlongLine(copy, line, width) != kSuccess) return kFailure;
    UIDList pair(copy);
    pair.push_back(other.GetUID());
    if (ApplyItemListCommand(pair, kTrue) != kSuccess) return kFailure;
    return DeleteItems(UIDList(line));
}

UIDRef CreateRectangleAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                             const UIDRef& parent) {
    return PathUtils::CreateRectangleSpline(parent, GrownBounds(item, marginX, marginY, 1), kTrue,
                                            kTrue, PMMatrix());
}

UIDRef CreateOvalAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                        const UIDRef& parent) {
    return PathUtils::CreateOvalSpline(parent, GrownBounds(item, marginX, marginY, kOvalGrowth),
                                       kTrue, kTrue, PMMatrix());
}

// With the item at index 2 and the new shape at 5, the shape moves to 2 and the item shifts to 3.
// A shape already behind the item, one in another parent, or a slot that cannot be read leaves the
// order as it is and still counts as success.
[[nodiscard]] ErrorCode PlaceBehindItem(const UIDRef& newItem, const UIDRef& item) {
    Place placeNew, placeItem;
    if (!PlaceOf(newItem, placeNew) || !PlaceOf(item, placeItem)) return kSuccess;
    if (placeNew.parent.GetUID() != placeItem.parent.GetUID()) return kSuccess;
    if (placeItem.index < placeNew.index)
        return HierarchyUtils::MoveChild(placeNew.parent, newItem.GetUID(), placeItem.index);
    return kSuccess;
}

[[nodiscard]] ErrorCode CreateBackgroundShapes(const PMString& name, bool16 oval,
                                               const PMReal& marginX, const PMReal& marginY,
                                               const UID& objectStyle) {
    const auto pages = CollectNamedItemsByPage(name);
    IDataBase* db = GetDatabaseOrFront(nullptr);
    for (const auto& page : pages) {
        if (page.empty()) continue;
        // A missing database matters only once there is an item to frame; without named items the
        // call succeeds.
        if (!db) return kFailure;
        for (UID uid : page) {
            const UIDRef item(db, uid);
            Place place;
            if (!PlaceOf(item, place)) return kFailure;
            const UIDRef shape = oval ? CreateOvalAround(item, marginX, marginY, place.parent)
                                      : CreateRectangleAround(item, marginX, marginY, place.parent);
            if (!shape.IsValid()) return kFailure;
            // PlaceBehindItem reads the slots afresh, since the new shape has just joined the
            // parent.
            if (ErrorCode e = PlaceBehindItem(shape, item); e != kSuccess) return e;
            if (ApplyObjectStyle(UIDList(shape), objectStyle) != kSuccess) return kFailure;
        }
    }
    return kSuccess;
}
