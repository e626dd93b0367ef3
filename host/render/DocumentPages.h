#pragma once
// A document seen as pages to draw: its pages in document order, each with
// its pasteboard bounds and the top-level items of its visible layers that
// touch it, back to front. RenderDocument draws them with the model's drawers
// and fonts.

#include "host/render/PageItemDrawers.h"

#include <vector>

class IDocument;

namespace qhost {

// How the pages are seen: as printed, or as a screen shows them to the
// typesetter, with frame edges, text threads and overset markers over them.
enum class PageView { kPrinted, kScreen };

class DocumentPages : public IRenderablePages {
public:
    explicit DocumentPages(const IDocument* doc, PageView view = PageView::kPrinted);
    int32 PageCount() const override;
    DrawBox PageBounds(int32 page) const override;
    UIDList PageItems(int32 page) const override;
    void DrawOverlay(int32 page, IGraphicsPort& port) const override;

private:
    UID PageUID(int32 page) const;

    IDataBase* db_;
    PageView view_;
    // The pages in document order, found once: finding the nth page walks the
    // spreads, which costs a long document a walk per page drawn.
    std::vector<UID> pages_;
};

// Draws every page of the document (a PDF) or the one page `page` (0-based)
// into `path`; an empty options.findFont uses the model's fonts.
// kInvalidParameterError without a document or for a page it does not have.
[[nodiscard]] ErrorCode RenderDocument(const IDocument* doc, const RenderOptions& options,
                                       const std::string& path,
                                       std::optional<int32> page = std::nullopt,
                                       PageView view = PageView::kPrinted);

} // namespace qhost
