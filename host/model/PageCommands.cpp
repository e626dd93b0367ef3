#include "host/model/PageCommands.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <cmath>
#include <vector>

namespace qhost::model {

namespace {

PMRect PageInSpread(IDataBase* db, UID page) {
    InterfacePtr<IGeometry> g(db, page, IID_IGEOMETRY);
    return g ? g->GetBoundingBox(InnerToSpreadMatrix(g.get())) : PMRect();
}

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
    const PMRect pages = spread.GetPagesBounds();
    const PMRect first = PageInSpread(db, spread.GetNthPageUID(0));
    const PMRect last = PageInSpread(db, spread.GetNthPageUID(spread.GetNumPages() - 1));
    InterfacePtr<IGeometry> g(&spread, IID_IGEOMETRY);
    if (g)
        SetRectGeometry(g, PMRect(pages.Left() - first.Width(), pages.Top() - kSpreadGap / 2,
                                  pages.Right() + last.Width(), pages.Bottom() + kSpreadGap / 2));
}

void StackSpreads(IDataBase* db) {
    InterfacePtr<ISpreadList> list(db, db->GetRootUID(), IID_ISPREADLIST);
    if (!list) return;
    PMReal y = 0;
    for (UID uid : list->GetSpreads()) {
        InterfacePtr<ISpread> spread(db, uid, IID_ISPREAD);
        InterfacePtr<ITransform> t(db, uid, IID_ITRANSFORM);
        if (!spread || !t) continue;
        const PMRect pages = spread->GetPagesBounds();
        const PMMatrix want(1, 0, 0, 1, 0, y - pages.Top());
        if (!t->GetInnerToParentMatrix().IsNear(want)) t->SetInnerToParentMatrix(want);
        y += pages.Height() + kSpreadGap;
    }
}

ErrorCode DoResize(const UIDRef& pageRef, const PMPoint& fixed, PMReal width, PMReal height) {
    IDataBase* db = pageRef.GetDataBase();
    if (!db || db->GetClass(pageRef.GetUID()) != kPageBoss || !(width > 0) || !(height > 0) ||
        !std::isfinite(width) || !std::isfinite(height))
        return kInvalidParameterError;
    InterfacePtr<IGeometry> g(pageRef, IID_IGEOMETRY);
    InterfacePtr<IHierarchy> h(pageRef, IID_IHIERARCHY);
    InterfacePtr<ISpread> spread(db, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!g || !spread) return kInvalidParameterError;
    const PMRect inner = g->GetInnerBounds();
    PMMatrix toInner = InnerToPasteboardMatrix(g.get());
    if (inner.Width() <= 0 || inner.Height() <= 0 || !toInner.Invert())
        return kInvalidParameterError;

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

ErrorCode ResizePage(const UIDRef& page, const PMPoint& fixed, PMReal width, PMReal height) {
    FunctionCommand cmd(PMString("Resize Page", PMString::kDontTranslateDuringCall),
                        kResizePageCmdBoss, [=]() { return DoResize(page, fixed, width, height); });
    cmd.SetItemList(UIDList(page));
    return CmdUtils::ProcessCommand(&cmd);
}

} // namespace qhost::model
