// Tools that change pages rather than frames: making single pages of
// two-page spreads, and making a page exactly as large as an item and bringing
// the page's items along so that the item covers it.

#include "items/PageTools.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/DeletePageCmd.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/NewPageCmd.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/ResizePageCmd.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "items/FrameServices.h"

#include <cmath>

namespace {

constexpr PMReal kTolerance = 1e-8;

bool Differ(PMReal a, PMReal b) {
    return std::abs(a - b) >= kTolerance;
}

// The page of the spread whose pasteboard bounds hold the point; kInvalidUID when none.
UID PageAtPoint(const ISpread& spread, const PMPoint& point) {
    IDataBase* db = ::GetDataBase(&spread);
    for (int32 i = 0; i < spread.GetNumPages(); ++i) {
        const UIDRef page(db, spread.GetNthPageUID(i));
        if (GetItemBounds(page, 0).PointIn(point)) return page.GetUID();
    }
    return kInvalidUID;
}

} // namespace

UIDList AddPagesToSpread(const UIDRef& spread, int32 count, int32 position) {
    NewPageCmd cmd;
    cmd.SetData(count, position);
    cmd.SetItemList(UIDList(spread));
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return UIDList();
    return cmd.GetItemList();
}

int32 ApplySinglePage() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    // This host has no Pages panel selection: the page tools act on every page.
    InterfacePtr<IPageList> pageList(doc, IID_IPAGELIST);
    if (!pageList) return kFailure;
    UIDList pages(db);
    for (int32 i = 0; i < pageList->GetPageCount(); ++i)
        pages.push_back(pageList->GetNthPageUID(i));
    for (UID pageUID : pages) {
        InterfacePtr<IHierarchy> page(db, pageUID, IID_IHIERARCHY);
        if (!page) return kFailure;
        const UIDRef spreadRef(db, page->GetSpreadUID());
        InterfacePtr<ISpread> spread(spreadRef, IID_ISPREAD);
        if (!spread) return kFailure;
        // Read again for every page: an earlier page of this spread may have split it.
        const int32 count = spread->GetNumPages();
        if (count == 1) continue;
        if (count > 2) return kFailure;
        const UIDList added = AddPagesToSpread(spreadRef, 2, 1);
        if (!added.GetDataBase() || added.IsEmpty()) return kFailure;
        // Taking the added pages out again without keeping the spread together
        // leaves each of the spread's pages on a spread of its own.
        DeletePageCmd remove;
        remove.SetKeepSpreadsTogether(kFalse);
        remove.SetItemList(added);
        if (ErrorCode e = CmdUtils::ProcessCommand(&remove); e != kSuccess) return e;
    }
    return kSuccess;
}

int32 FitPageToItem() {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) return kFailure;
    IDataBase* db = selection.GetDataBase();
    const UIDRef item = selection.GetRef(0);
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    const PMRect itemBox = GetItemBounds(item, 0);
    InterfacePtr<ISpread> spread(QuerySpreadAtRectCenter(itemBox));
    if (!spread) return kFailure;
    const UID pageUID = PageAtPoint(*spread, itemBox.GetCenter());
    if (!pageUID.IsValid()) return kFailure;
    const UIDRef page(db, pageUID);
    const int32 pageIndex = spread->GetPageIndex(pageUID);
    UIDList onPage(db);
    spread->GetItemsOnPage(pageIndex, &onPage, kFalse, kFalse, kTrue);

    const PMRect pageBox = GetItemBounds(page, 0);
    if (Differ(pageBox.Width(), itemBox.Width()) || Differ(pageBox.Height(), itemBox.Height())) {
        const PMReal width = geometry ? itemBox.Width() : -1;
        const PMReal height = geometry ? itemBox.Height() : -1;
        ResizePageCmd resize;
        resize.SetData(pageBox.GetPoint(PMRect::kTopLeft), width, height);
        resize.SetItemList(UIDList(page));
        if (CmdUtils::ProcessCommand(&resize) != kSuccess) return kFailure;
    }
    const PMPoint pagePoint = GetItemBoundsPoint(page, PMRect::kTopLeft);
    const PMPoint itemPoint = GetItemBoundsPoint(item, PMRect::kTopLeft);
    const PMReal dx = pagePoint.X() - itemPoint.X(), dy = pagePoint.Y() - itemPoint.Y();
    if (!Differ(dx, 0) && !Differ(dy, 0)) return kSuccess;
    return TransformUtils::TransformItems(onPage, CoordinateSpace::kPasteboard, pagePoint,
                                          PMMatrix(1, 0, 0, 1, dx, dy), TransformKind::kRelative,
                                          2);
}
