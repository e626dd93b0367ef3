/*
 * Presents a document as a numbered run of pages and hands it to the page renderer. The
 * constructor walks the spreads once and keeps the page UIDs, so page numbers index that stored
 * list and pages added later are not seen. The other methods go from page number to UID to the
 * model's interfaces, and give empty results when a link is absent.
 */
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

// Only a parent spread layer whose document layer is hidden makes an item invisible; where either
// layer cannot be found, the item is drawn.
bool OnVisibleLayer(IDataBase* db, UID item) {
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    InterfacePtr<ISpreadLayer> layer(db, h ? h->GetParentUID() : kInvalidUID, IID_ISPREADLAYER);
    if (!layer) return true;
    InterfacePtr<IDocumentLayer> docLayer(db, layer->GetDocLayerUID(), IID_IDOCUMENTLAYER);
    return !docLayer || docLayer->IsVisible();
}

// Pages are numbered across spreads: a spread of one page followed by one of two gives indices 0,
// then 1 and 2.
std::vector<UID> DocumentPageUIDs(IDataBase* db) {
    std::vector<UID> pages;
    InterfacePtr<ISpreadList> spreads(db, db ? db->GetRootUID() : kInvalidUID, IID_ISPREADLIST);
    if (!spreads) return pages;
    for (UID spreadUID : spreads->GetSpreads()) {
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        for (int32 i = 0, n = spread ? spread->GetNumPages() : 0; i < n; ++i)
            pages.push_back(spread->GetNthPageUID(i));
    }
    return pages;
}

} // namespace

// pages_ is built from db_, so the class must declare db_ before it.
DocumentPages::DocumentPages(const IDocument* doc, PageView view)
    : db_(doc ? doc->GetDocDataBase() : nullptr), view_(view), pages_(DocumentPageUIDs(db_)) {}

UID DocumentPages::PageUID(int32 page) const {
    return page >= 0 && page < PageCount() ? pages_[static_cast<size_t>(page)] : kInvalidUID;
}

void DocumentPages::DrawOverlay(int32 page, IGraphicsPort& port) const {
    // Marks and guides belong to the screen view alone. Guides are drawn last and so lie over the
    // marks.
    if (view_ != PageView::kScreen) return;
    DrawScreenMarks(PageItems(page), port);
    if (const UID uid = PageUID(page); uid.IsValid()) DrawPageGuides(UIDRef(db_, uid), port);
}

int32 DocumentPages::PageCount() const {
    return static_cast<int32>(pages_.size());
}

DrawBox DocumentPages::PageBounds(int32 page) const {
    const UID uid = PageUID(page);
    if (!uid.IsValid()) return {};
    const PMRect r = GetPasteboardBounds(UIDRef(db_, uid));
    return {r.Left(), r.Top(), r.Right(), r.Bottom()};
}

UIDList DocumentPages::PageItems(int32 page) const {
    UIDList items(db_);
    const UID pageUID = PageUID(page);
    InterfacePtr<IHierarchy> h(db_, pageUID, IID_IHIERARCHY);
    InterfacePtr<ISpread> spread(db_, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!spread) return items;
    UIDList onPage(db_);
    spread->GetItemsOnPage(spread->GetPageIndex(pageUID), &onPage, kFalse, kFalse, kTrue);
    for (int32 i = 0; i < onPage.Length(); ++i)
        if (OnVisibleLayer(db_, onPage[i])) items.Append(onPage[i]);
    return items;
}

[[nodiscard]] ErrorCode RenderDocument(const IDocument* doc, const RenderOptions& options,
                                       const std::string& path, std::optional<int32> page,
                                       PageView view) {
    if (!doc) return kInvalidParameterError;
    RenderOptions withFonts = options;
    // A finder supplied by the caller wins; the options are copied because the caller's are const.
    if (!withFonts.findFont) withFonts.findFont = ModelFontFinder();
    return RenderPages(DocumentPages(doc, view), ModelDrawers(), withFonts, path, page);
}

} // namespace qhost
