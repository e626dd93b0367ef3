/*
 * Measures, transforms and orders page items, and finds spreads and their layers. Measurements
 * start at QueryGeometry and, unless another space is asked for, go through PasteboardBox. Moves,
 * rotations, skews and scales all end in Transform, which works in pasteboard space, while
 * resizing and fitting call their own host functions. Spread lookups go through the view obtained
 * from the front document and pass nil on when there is no view or spread. Position sorting turns
 * one coordinate per item into an integer key first, so that nearly equal positions compare as
 * equal.
 */
#include "frame/document/ItemGeometry.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Gives an empty pointer for a reference without a database as well as for an object without
// geometry, so callers need one test for both.
InterfacePtr<IGeometry> QueryGeometry(const UIDRef& item) {
    if (!item.GetDataBase()) return {};
    return InterfacePtr<IGeometry>(item, IID_IGEOMETRY);
}

// The pointer must not be nil; callers test it before coming here.
PMRect PasteboardBox(const IGeometry* g) {
    return g->GetBoundingBox(InnerToPasteboardMatrix(g));
}

[[nodiscard]] ErrorCode Transform(const UIDRef& item, const PMPoint& refPoint, const PMMatrix& m,
                                  TransformKind kind) {
    return TransformUtils::TransformItems(UIDList(item), CoordinateSpace::kPasteboard, refPoint, m,
                                          kind, 2);
}

PMMatrix RotationOf(PMReal angle) {
    return PMMatrix().Rotate(-angle);
}

PMMatrix SkewOf(PMReal angle) {
    return PMMatrix().SkewHorizontal(-angle);
}

// Rotation and skew treat such an item as nothing to do and report success. Moves, scales and
// resizes do not ask and leave the answer to the host.
bool Untransformable(const UIDRef& item) {
    return item == kInvalidUIDRef || !item.GetDataBase() || !QueryGeometry(item);
}

// Sets an absolute angle in two steps: to zero about the item's centre, then
// to the wanted angle about the reference point.
[[nodiscard]] ErrorCode SetAbsolute(const UIDRef& item, const PMPoint& refPoint,
                                    const PMMatrix& zero, const PMMatrix& wanted,
                                    TransformKind kind) {
    if (Untransformable(item)) return kSuccess;
    // The centre is measured before the first step, while the item still has its old angle.
    // Zeroing about it keeps that step from swinging the item around a distant reference point.
    const PMPoint centre = PasteboardBox(QueryGeometry(item)).GetCenter();
    if (Transform(item, centre, zero, kind) != kSuccess) return kFailure;
    // A failure here leaves the first step applied, so the item then stands at angle zero unless
    // the caller's sequence is rolled back.
    return Transform(item, refPoint, wanted, kind) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode Resize(const UIDRef& item, CoordinateSpace space, const PMPoint& refPoint,
                               PMReal width, PMReal height) {
    return TransformUtils::ResizeItems(UIDList(item), space, 0, refPoint, width, height);
}

} // namespace

// The answer -1 marks an item without geometry, which keeps it apart from a real extent of 0, such
// as the height of a horizontal line.
PMReal GetItemExtent(const UIDRef& item, bool16 height) {
    auto g = QueryGeometry(item);
    if (!g) return -1.0;
    const PMRect box = PasteboardBox(g);
    return height ? box.Height() : box.Width();
}

// An item without geometry yields a default point, which the caller cannot tell from a real one at
// the same place.
PMPoint GetItemBoundsPoint(const UIDRef& item, PMRect::PointIndex index) {
    auto g = QueryGeometry(item);
    return g ? PasteboardBox(g).GetPoint(index) : PMPoint();
}

PMRect GetItemBounds(const UIDRef& item, int32 space) {
    auto g = QueryGeometry(item);
    if (!g) return {};
    switch (space) {
    case 1:
        return g->GetInnerBounds();
    case 2:
        return g->GetBoundingBox(InnerToParentMatrix(g.get()));
    case 3:
        return g->GetBoundingBox(InnerToSpreadMatrix(g.get()));
    default:
        return PasteboardBox(g);
    }
}

// Lays the inner width and height around the centre of the pasteboard box. With the centre at
// (100, 50) and an inner size of 40 by 20, the result is left 80, top 40, right 120, bottom 60.
// The size is taken without any matrix, so a scale held in the item's transform is not reflected.
PMRect GetItemUnrotatedBounds(const UIDRef& item) {
    auto g = QueryGeometry(item);
    if (!g) return {};
    const PMPoint c = PasteboardBox(g).GetCenter();
    const PMRect inner = g->GetInnerBounds();
    const PMReal w = inner.Width(), h = inner.Height();
    return {c.X() - w / 2, c.Y() - h / 2, c.X() + w / 2, c.Y() + h / 2};
}

[[nodiscard]] ErrorCode MoveItemBy(const UIDRef& item, const PMReal& dx, const PMReal& dy,
                                   const PMPoint& refPoint) {
    return Transform(item, refPoint, PMMatrix(1, 0, 0, 1, dx, dy), TransformKind::kRelative);
}

// Only the difference of the points sets the distance: from (10, 10) to (25, 5) moves by 15 and
// -5, which is right and up. The target also serves as the reference point.
[[nodiscard]] ErrorCode MoveItemFromTo(const UIDRef& item, const PMPoint& from, const PMPoint& to) {
    return MoveItemBy(item, to.X() - from.X(), to.Y() - from.Y(), to);
}

[[nodiscard]] ErrorCode RotateItem(const UIDRef& item, const PMPoint& refPoint, PMReal angle) {
    if (Untransformable(item)) return kSuccess;
    return Transform(item, refPoint, RotationOf(angle), TransformKind::kRelative) == kSuccess
               ? kSuccess
               : kFailure;
}

[[nodiscard]] ErrorCode SetItemRotation(const UIDRef& item, const PMPoint& refPoint, PMReal angle) {
    return SetAbsolute(item, refPoint, RotationOf(0), RotationOf(angle),
                       TransformKind::kAbsoluteRotation);
}

[[nodiscard]] ErrorCode SetItemSkew(const UIDRef& item, const PMPoint& refPoint, PMReal angle) {
    return SetAbsolute(item, refPoint, SkewOf(0), SkewOf(angle), TransformKind::kAbsoluteSkew);
}

// The factors stand on the matrix diagonal, so 1 leaves an axis unchanged and 2 doubles it.
[[nodiscard]] ErrorCode ScaleItem(const UIDRef& item, const PMReal& sx, const PMReal& sy,
                                  const PMPoint& refPoint) {
    return Transform(item, refPoint, PMMatrix(sx, 0, 0, sy, 0, 0), TransformKind::kRelative);
}

[[nodiscard]] ErrorCode ResizeItem(const UIDRef& item, const PMPoint& refPoint, PMReal width,
                                   PMReal height) {
    return Resize(item, CoordinateSpace::kPasteboard, refPoint, width, height);
}

// Takes a single item in spite of its name. It differs from ResizeItem only in the space: width
// and height are meant in the item's inner coordinates, not in pasteboard coordinates.
[[nodiscard]] ErrorCode ResizeItemsTo(const UIDRef& item, const PMPoint& refPoint, PMReal width,
                                      PMReal height) {
    return Resize(item, CoordinateSpace::kInner, refPoint, width, height);
}

// With two passes, a failed first pass ends the call; otherwise the code of the last pass is
// returned.
[[nodiscard]] ErrorCode FitFrameToContent(const UIDRef& item, bool16 twice) {
    const UIDList list(item);
    if (twice && TransformUtils::FitFrameToContent(list) != kSuccess) return kFailure;
    return TransformUtils::FitFrameToContent(list);
}

PMRect GetFrontViewBounds() {
    InterfacePtr<ILayoutView> view(LayoutUtils::QueryFrontLayoutView());
    if (!view) return {};
    return TransformInnerRectToPasteboard(view, view->GetBounds());
}

namespace {
// The active context's view: the front document's layout view, which answers
// spread queries also while no layout window shows it.
InterfacePtr<ILayoutView> ContextView() {
    return InterfacePtr<ILayoutView>(LayoutUtils::GetFrontDocument(), IID_ILAYOUTVIEW);
}
} // namespace

ISpread* QuerySpreadAtRectCenter(const PMRect& rect) {
    InterfacePtr<ILayoutView> view = ContextView();
    if (!view) return nullptr;
    return LayoutUtils::QuerySpreadAtPoint(view, rect.GetCenter());
}

ISpread* QuerySpreadAtViewCenter() {
    if (!LayoutUtils::GetFrontDocument()) return nullptr;
    // With a document but no front layout view, the bounds are a default rectangle, and the spread
    // is looked up at that rectangle's centre.
    return QuerySpreadAtRectCenter(GetFrontViewBounds());
}

UIDRef GetSpreadLayerAtPoint(const PMPoint& point, const UIDRef& documentLayer) {
    InterfacePtr<ILayoutView> view = ContextView();
    if (!view) return kInvalidUIDRef;
    // The pointer takes over the reference that the query returns and releases it on leaving. The
    // spread may be nil here, which the next call answers with the invalid reference.
    InterfacePtr<ISpread> spread(LayoutUtils::QuerySpreadAtPoint(view, point));
    return GetSpreadLayerOfDocumentLayer(spread, documentLayer);
}

UIDRef GetSpreadLayerOfDocumentLayer(ISpread* spread, const UIDRef& documentLayer) {
    if (!spread || !documentLayer.GetDataBase()) return kInvalidUIDRef;
    // The interface is not used further; opening it proves that the reference names a document
    // layer before its UID is put to the spread.
    InterfacePtr<IDocumentLayer> layer(documentLayer, IID_IDOCUMENTLAYER);
    if (!layer) return kInvalidUIDRef;
    const UID spreadLayer = spread->QueryLayer(documentLayer.GetUID());
    if (!spreadLayer.IsValid()) return kInvalidUIDRef;
    // The layer found belongs to the spread, so it is paired with the spread's database, not with
    // that of the document layer.
    return UIDRef(::GetDataBase(spread), spreadLayer);
}

// Orders by UID value alone, which says nothing about position; repeated UIDs are kept.
void SortUIDList(UIDList& list, bool16 descending) {
    std::vector<UID> uids(list.begin(), list.end());
    if (descending)
        std::sort(uids.begin(), uids.end(), [](UID a, UID b) { return a > b; });
    else
        std::sort(uids.begin(), uids.end());
    UIDList sorted(list.GetDataBase());
    for (UID uid : uids)
        sorted.Append(uid);
    list = sorted;
}

namespace {
// Keys closer than the tolerance are ties. Comparing "a < b − tolerance" is
// not a strict weak ordering (ties would not be transitive), so the keys are
// quantised to the tolerance and sorted stably: ties keep their list order.
constexpr PMReal kPositionTolerance = 1e-8;

int64 QuantisedKey(PMReal key) {
    // Positions 1.0 and 1.000000001 both give the key 100000000 and so count as equal.
    const PMReal q = std::round(key / kPositionTolerance);
    constexpr PMReal limit = static_cast<PMReal>(std::numeric_limits<int64>::max() / 2);
    // Converting a non-finite or too large value to an integer is undefined, so these are caught
    // first and the rest is clamped. Infinities land outside the clamped range and therefore sort
    // beyond every finite key; NaN sorts like position 0.
    if (!std::isfinite(q)) return std::isnan(q) ? 0 : (q > 0 ? INT64_MAX : INT64_MIN);
    return static_cast<int64>(std::clamp(q, -limit, limit));
}
} // namespace

void SortItemsByReferencePoint(UIDList& list, bool16 byX, PMRect::PointIndex index,
                               bool16 reverse) {
    std::vector<std::pair<int64, UID>> keys;
    for (UID uid : list) {
        const PMPoint p = GetItemBoundsPoint(UIDRef(list.GetDataBase(), uid), index);
        keys.emplace_back(QuantisedKey(byX ? p.X() : p.Y()), uid);
    }
    // Keys were computed once per item above, so no geometry is queried during the sort.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Reversing the finished order also reverses ties: items with equal keys then come out
    // last-listed first.
    if (reverse) std::reverse(keys.begin(), keys.end());
    list.Clear();
    for (const auto& [key, uid] : keys)
        list.Append(uid);
}

// Ascending order runs left to right by X or, as y grows downwards, top to bottom by Y.
void SortItemsByPosition(UIDList& list, bool16 byX, bool16 reverse) {
    SortItemsByReferencePoint(list, byX, PMRect::kTopLeft, reverse);
}
