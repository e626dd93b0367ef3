#include "host/render/DocumentPages.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/render/GuideDrawing.h"
#include "host/render/ModelDrawers.h"
#include "host/session/IDocument.h"

namespace qhost {

namespace {

bool OnVisibleLayer(IDataBase* db, UID item) {
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    InterfacePtr<ISpreadLayer> layer(db, h ? h->GetParentUID() : kInvalidUID, IID_ISPREADLAYER);
    if (!layer) return true;
    InterfacePtr<IDocumentLayer> docLayer(db, layer->GetDocLayerUID(), IID_IDOCUMENTLAYER);
    return !docLayer || docLayer->IsVisible();
}

} // namespace

DocumentPages::DocumentPages(const IDocument* doc, PageView view)
    : db_(doc ? doc->GetDocDataBase() : nullptr), view_(view) {}

void DocumentPages::DrawOverlay(int32 page, IGraphicsPort& port) const {
    if (view_ != PageView::kScreen) return;
    DrawScreenMarks(PageItems(page), port);
    InterfacePtr<IPageList> pages(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    if (pages) DrawPageGuides(UIDRef(db_, pages->GetNthPageUID(page)), port);
}

int32 DocumentPages::PageCount() const {
    InterfacePtr<IPageList> pages(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    return pages ? pages->GetPageCount() : 0;
}

DrawBox DocumentPages::PageBounds(int32 page) const {
    InterfacePtr<IPageList> pages(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    if (!pages) return {};
    const PMRect r = GetPasteboardBounds(UIDRef(db_, pages->GetNthPageUID(page)));
    return {r.Left(), r.Top(), r.Right(), r.Bottom()};
}

UIDList DocumentPages::PageItems(int32 page) const {
    UIDList items(db_);
    InterfacePtr<IPageList> pages(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    if (!pages) return items;
    const UID pageUID = pages->GetNthPageUID(page);
    InterfacePtr<IHierarchy> h(db_, pageUID, IID_IHIERARCHY);
    InterfacePtr<ISpread> spread(db_, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!spread) return items;
    UIDList onPage(db_);
    spread->GetItemsOnPage(spread->GetPageIndex(pageUID), &onPage, kFalse, kFalse, kTrue);
    for (int32 i = 0; i < onPage.Length(); ++i)
        if (OnVisibleLayer(db_, onPage[i])) items.Append(onPage[i]);
    return items;
}

ErrorCode RenderDocument(const IDocument* doc, const RenderOptions& options,
                         const std::string& path, std::optional<int32> page, PageView view) {
    if (!doc) return kInvalidParameterError;
    RenderOptions withFonts = options;
    if (!withFonts.findFont) withFonts.findFont = ModelFontFinder();
    return RenderPages(DocumentPages(doc, view), ModelDrawers(), withFonts, path, page);
}

} // namespace qhost
