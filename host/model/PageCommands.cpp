/*
 * Carries out the commands that resize, add and delete pages, working mostly in spread
 * coordinates. The Do methods pass their item list to one function each, which notes the later
 * pages and the items centred on them, changes the pages, shifts what it noted, refits the
 * spread's area and restacks the spreads. That order matters: an item belongs to a page only
 * through the place of its centre, so it must be read before anything moves. An error returns at
 * once, with no step here to take back earlier ones.
 */
#include "host/model/DeletePageCmd.h"
#include "host/model/NewPageCmd.h"
#include "host/model/ResizePageCmd.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qhost::model {

namespace {

// A page without geometry gives a default PMRect.
PMRect PageInSpread(IDataBase* db, UID page) {
    InterfacePtr<IGeometry> g(db, page, IID_IGEOMETRY);
    return g ? g->GetBoundingBox(InnerToSpreadMatrix(g.get())) : PMRect();
}

// Moves the item along its parent's x axis; only the translation changes, so rotation and scale
// stay.
void Translate(IDataBase* db, UID item, PMReal dx) {
    InterfacePtr<ITransform> t(db, item, IID_ITRANSFORM);
    if (!t) return;
    PMMatrix m = t->GetInnerToParentMatrix();
    m.SetTranslation(m.GetTranslation() + PMPoint(dx, 0));
    t->SetInnerToParentMatrix(m);
}

// The spread's pasteboard area: its pages, a page width to each side and half
// the gap between spreads above and below, as a new spread has it.
void FitSpreadArea(IDataBase* db, const ISpread& spread) {
    // Needs at least one page. The margins are the widths of the outer pages: a 100 wide and a 150
    // wide page from 0 to 250 give an area from -100 to 400.
    const PMRect pages = spread.GetPagesBounds();
    const PMRect first = PageInSpread(db, spread.GetNthPageUID(0));
    const PMRect last = PageInSpread(db, spread.GetNthPageUID(spread.GetNumPages() - 1));
    InterfacePtr<IGeometry> g(&spread, IID_IGEOMETRY);
    if (g)
        SetRectGeometry(g, PMRect(pages.Left() - first.Width(), pages.Top() - kSpreadGap / 2,
                                  pages.Right() + last.Width(), pages.Bottom() + kSpreadGap / 2));
}

// The top-level items of the spread's content layers whose centre lies on page `index`.
std::vector<UID> ItemsCentredOnPage(IDataBase* db, const ISpread& spread, int32 index) {
    std::vector<UID> items;
    const PMRect area = PageInSpread(db, spread.GetNthPageUID(index));
    UIDList onPage(db);
    // The spread only offers candidates; the centre test below decides, so an item across two
    // pages goes with the one that holds its centre.
    spread.GetItemsOnPage(index, &onPage, kFalse, kFalse, kTrue);
    for (UID item : onPage)
        if (InterfacePtr<IGeometry> g(db, item, IID_IGEOMETRY);
            g && area.PointIn(g->GetBoundingBox(InnerToSpreadMatrix(g.get())).GetCenter()))
            items.push_back(item);
    return items;
}

// Holds UIDs, not positions in the spread, so an entry still names the right page after pages are
// added or removed.
struct PageWithItems {
    UID page;
    std::vector<UID> items;
};

// The pages from `index` on with their items, read before anything moves.
std::vector<PageWithItems> PagesFrom(IDataBase* db, const ISpread& spread, int32 index) {
    std::vector<PageWithItems> pages;
    // An index at the page count gives an empty list, as when pages are added at the end.
    for (int32 i = std::max(index, 0); i < spread.GetNumPages(); ++i)
        pages.push_back({spread.GetNthPageUID(i), ItemsCentredOnPage(db, spread, i)});
    return pages;
}

// `pages` must have been gathered before the change that makes the shift necessary.
void Shift(IDataBase* db, const std::vector<PageWithItems>& pages, PMReal dx) {
    if (dx == 0) return;
    for (const PageWithItems& p : pages) {
        Translate(db, p.page, dx);
        for (UID item : p.items)
            Translate(db, item, dx);
    }
}

// Moves a child to another parent, keeping both child lists and the child's parent UID in step. An
// index of -1 appends. The child's matrix is not touched, so callers translate it themselves. A
// new page has no parent yet, which leaves `from` null.
void Adopt(IDataBase* db, UID child, UID parent, int32 index = -1) {
    InterfacePtr<IHierarchy> h(db, child, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> from(db, h ? h->GetParentUID() : kInvalidUID, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> to(db, parent, IID_IHIERARCHY);
    if (!h || !to) return;
    if (from) from->RemoveChild(child);
    to->AddChild(child, index);
    h->SetParentUID(parent);
}

// Moves a page with its items into a new spread of its own at `spreadIndex`.
[[nodiscard]] ErrorCode MoveToOwnSpread(IDataBase* db, const ISpread& from, const PageWithItems& p,
                                        int32 spreadIndex) {
    // Read while the page is still in its old spread, because the shift below is worked out from
    // its place there.
    const PMRect area = PageInSpread(db, p.page);
    const UID spreadUID =
        CreateSpread(db, spreadIndex, 1, std::max<PMReal>(area.Width(), 1), area.Height());
    InterfacePtr<ISpread> to(db, spreadUID, IID_ISPREAD);
    if (!to) return kFailure;
    // The new spread's own page makes way for the moved one.
    const UID placeholder = to->GetNthPageUID(0);
    // The placeholder's UID was fetched first, because index 0 now goes to the moved page.
    Adopt(db, p.page, to->GetPagesLayerUID(), 0);
    InterfacePtr<IHierarchy> pagesLayer(db, to->GetPagesLayerUID(), IID_IHIERARCHY);
    // Taken off the layer before its UID is deleted, so the layer does not list a page that is
    // gone.
    pagesLayer->RemoveChild(placeholder);
    if (ErrorCode e = db->DeleteUID(placeholder); e != kSuccess) return e;
    // A page that began at 200 gets dx = -200 and begins at 0; its items move by the same amount
    // and keep their place on it.
    const PMReal dx = -area.Left();
    Translate(db, p.page, dx);
    for (UID item : p.items) {
        InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
        InterfacePtr<ISpreadLayer> layer(db, h ? h->GetParentUID() : kInvalidUID, IID_ISPREADLAYER);
        // The item goes to the new spread's layer for the same document layer; without one the
        // move fails rather than change the item's layer.
        const UID target = layer ? to->QueryLayer(layer->GetDocLayerUID()) : kInvalidUID;
        if (!target.IsValid()) return kFailure;
        Adopt(db, item, target);
        Translate(db, item, dx);
    }
    (void)from;
    FitSpreadArea(db, *to);
    return kSuccess;
}

[[nodiscard]] ErrorCode DoNewPages(const UIDRef& spreadRef, int32 count, int32 position,
                                   UIDList* made) {
    IDataBase* db = spreadRef.GetDataBase();
    InterfacePtr<ISpread> spread(spreadRef, IID_ISPREAD);
    // `position` may equal the page count, which means at the end. An empty spread is refused, as
    // there is no page to take the size from.
    if (!db || !spread || count < 1 || position < 0 || position > spread->GetNumPages() ||
        spread->GetNumPages() == 0)
        return kInvalidParameterError;
    const UID neighbour = spread->GetNthPageUID(position > 0 ? position - 1 : 0);
    const PMRect size = PageInSpread(db, neighbour);
    InterfacePtr<IPage> neighbourPage(db, neighbour, IID_IPAGE);
    // Gathered before the first insertion, while `position` still counts the old pages only.
    const std::vector<PageWithItems> later = PagesFrom(db, *spread, position);
    // With 100 wide pages at 0 and 100, adding two at position 1 gives left = 100: the new pages
    // stand at 100 and 200, and the old second page moves by 200 to 300.
    const PMReal left = position > 0 ? size.Right() : size.Left();
    for (int32 i = 0; i < count; ++i) {
        const UID page = db->NewUID(kPageBoss);
        InterfacePtr<IGeometry> g(db, page, IID_IGEOMETRY);
        InterfacePtr<ITransform> t(db, page, IID_ITRANSFORM);
        InterfacePtr<IPage> info(db, page, IID_IPAGE);
        if (!g || !t) return kFailure;
        Adopt(db, page, spread->GetPagesLayerUID(), position + i);
        t->SetInnerToParentMatrix(PMMatrix(1, 0, 0, 1, left + i * size.Width(), size.Top()));
        SetRectGeometry(g, PMRect(0, 0, size.Width(), size.Height()));
        if (info && neighbourPage) info->SetMasterSpreadUID(neighbourPage->GetMasterSpreadUID());
        if (made) made->Append(UIDRef(db, page));
    }
    Shift(db, later, count * size.Width());
    FitSpreadArea(db, *spread);
    StackSpreads(db);
    return kSuccess;
}

[[nodiscard]] ErrorCode DoDeletePages(const UIDList& pages, bool keepTogether) {
    IDataBase* db = pages.GetDataBase();
    if (!db || pages.IsEmpty()) return kInvalidParameterError;
    std::vector<UID> touched;
    // Pages go one at a time, each checked against the spread as earlier deletions left it. From a
    // two-page spread one page can go; the second is refused.
    for (UID page : pages) {
        InterfacePtr<IHierarchy> h(db, page, IID_IHIERARCHY);
        InterfacePtr<ISpread> spread(db, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
        if (db->GetClass(page) != kPageBoss || !spread) return kInvalidParameterError;
        const int32 index = spread->GetPageIndex(page);
        if (spread->GetNumPages() < 2) return kInvalidParameterError; // a spread keeps a page
        const PMReal width = PageInSpread(db, page).Width();
        // The items go first, since finding them needs the page's geometry.
        for (UID item : ItemsCentredOnPage(db, *spread, index))
            if (ErrorCode e = DeleteItemTree(db, item); e != kSuccess) return e;
        // index + 1 is right only while the page is still in the spread.
        const std::vector<PageWithItems> later = PagesFrom(db, *spread, index + 1);
        InterfacePtr<IHierarchy> layer(db, h->GetParentUID(), IID_IHIERARCHY);
        layer->RemoveChild(page);
        // Drops this reference to the page before its UID is deleted.
        h.reset();
        if (ErrorCode e = db->DeleteUID(page); e != kSuccess) return e;
        Shift(db, later, -width);
        FitSpreadArea(db, *spread);
        const UID spreadUID = ::GetUID(spread.get());
        // A spread that loses several pages is listed once, so it is split once.
        if (std::find(touched.begin(), touched.end(), spreadUID) == touched.end())
            touched.push_back(spreadUID);
    }
    if (!keepTogether) {
        InterfacePtr<ISpreadList> list(db, db->GetRootUID(), IID_ISPREADLIST);
        for (UID spreadUID : touched) {
            InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
            if (!spread || !list) return kFailure;
            // Page 0 stays. In a spread at index 2 with pages A, B and C left, B gets a new spread
            // at 3 and C one at 4.
            const std::vector<PageWithItems> rest = PagesFrom(db, *spread, 1);
            int32 at = list->GetSpreadIndex(spreadUID) + 1;
            for (const PageWithItems& p : rest)
                if (ErrorCode e = MoveToOwnSpread(db, *spread, p, at++); e != kSuccess) return e;
            FitSpreadArea(db, *spread);
        }
    }
    StackSpreads(db);
    return kSuccess;
}

[[nodiscard]] ErrorCode DoResize(const UIDRef& pageRef, const PMPoint& fixed, PMReal width,
                                 PMReal height) {
    IDataBase* db = pageRef.GetDataBase();
    // Written as !(width > 0) so that NaN is refused along with zero and negative sizes; infinity
    // is caught by isfinite.
    if (!db || db->GetClass(pageRef.GetUID()) != kPageBoss || !(width > 0) || !(height > 0) ||
        !std::isfinite(width) || !std::isfinite(height))
        return kInvalidParameterError;
    InterfacePtr<IGeometry> g(pageRef, IID_IGEOMETRY);
    InterfacePtr<IHierarchy> h(pageRef, IID_IHIERARCHY);
    InterfacePtr<ISpread> spread(db, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!g || !spread) return kInvalidParameterError;
    const PMRect inner = g->GetInnerBounds();
    // The fixed point comes in pasteboard coordinates but Resize takes inner ones, hence the
    // inverse. A matrix that cannot be inverted is refused, as is an empty page, whose size would
    // be a divisor below.
    PMMatrix toInner = InnerToPasteboardMatrix(g.get());
    if (inner.Width() <= 0 || inner.Height() <= 0 || !toInner.Invert())
        return kInvalidParameterError;

    // Later pages and their items are noted before the resize, while the centres still lie on the
    // old page areas.
    const int32 index = spread->GetPageIndex(pageRef.GetUID());
    std::vector<UID> laterPages, laterItems;
    for (int32 i = index + 1; i < spread->GetNumPages(); ++i) {
        laterPages.push_back(spread->GetNthPageUID(i));
        UIDList onPage(db);
        spread->GetItemsOnPage(i, &onPage, kFalse, kFalse, kTrue);
        const PMRect area = PageInSpread(db, spread->GetNthPageUID(i));
        for (UID item : onPage)
            if (InterfacePtr<IGeometry> ig(db, item, IID_IGEOMETRY);
                ig && area.PointIn(ig->GetBoundingBox(InnerToSpreadMatrix(ig.get())).GetCenter()))
                laterItems.push_back(item);
    }
    const PMReal oldWidth = PageInSpread(db, pageRef.GetUID()).Width();
    if (ErrorCode e =
            g->Resize(toInner.Transform(fixed), width / inner.Width(), height / inner.Height());
        e != kSuccess)
        return e;
    // The shift is measured in spread coordinates, before and after: a page that grows from 100 to
    // 150 there moves the later ones by 50.
    const PMReal dx = PageInSpread(db, pageRef.GetUID()).Width() - oldWidth;
    if (dx != 0) {
        for (UID page : laterPages)
            Translate(db, page, dx);
        for (UID item : laterItems)
            Translate(db, item, dx);
    }
    FitSpreadArea(db, *spread);
    StackSpreads(db);
    return kSuccess;
}

} // namespace

} // namespace qhost::model

ErrorCode ResizePageCmd::Do() {
    const UIDList& items = GetItemList();
    if (items.Length() != 1) return kInvalidParameterError;
    return qhost::model::DoResize(items.GetRef(0), fixed_, width_, height_);
}

ErrorCode NewPageCmd::Do() {
    UIDList& items = GetItemListReference();
    if (items.Length() != 1) return kInvalidParameterError;
    UIDList made(items.GetDataBase());
    if (ErrorCode e = qhost::model::DoNewPages(items.GetRef(0), count_, position_, &made);
        e != kSuccess)
        return e;
    // The list is replaced only on success; after an error it still holds the spread.
    items = made;
    return kSuccess;
}

ErrorCode DeletePageCmd::Do() {
    return qhost::model::DoDeletePages(GetItemList(), keep_);
}
