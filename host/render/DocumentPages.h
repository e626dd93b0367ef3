#pragma once
// A document seen as pages to draw: its pages in document order, each with
// its pasteboard bounds and the top-level items of its visible layers that
// touch it, back to front. RenderDocument draws them with the model's drawers
// and fonts.

#include "host/render/PageItemDrawers.h"

class IDocument;

namespace qhost {

class DocumentPages : public IRenderablePages {
public:
    explicit DocumentPages(const IDocument* doc);
    int32 PageCount() const override;
    DrawBox PageBounds(int32 page) const override;
    UIDList PageItems(int32 page) const override;

private:
    IDataBase* db_;
};

// Draws every page of the document (a PDF) or the one page `page` (0-based)
// into `path`; an empty options.findFont uses the model's fonts.
// kInvalidParameterError without a document or for a page it does not have.
ErrorCode RenderDocument(const IDocument* doc, const RenderOptions& options,
                         const std::string& path, std::optional<int32> page = std::nullopt);

} // namespace qhost
