/*
 * Each scrap owns one TextClipping, empty at first; copying a scrap duplicates the clipping, so no
 * two scraps share one.
 */
#include "host/text/editing/TextScrap.h"

#include "host/text/editing/TextOps.h"

TextScrap::TextScrap() : clip_(std::make_unique<qhost::text::TextClipping>()) {}
// Defined here because unique_ptr needs the complete TextClipping to delete it.
TextScrap::~TextScrap() = default;
TextScrap::TextScrap(const TextScrap& other)
    : clip_(std::make_unique<qhost::text::TextClipping>(*other.clip_)) {}
TextScrap& TextScrap::operator=(const TextScrap& other) {
    if (this != &other) clip_ = std::make_unique<qhost::text::TextClipping>(*other.clip_);
    return *this;
}

ErrorCode TextScrap::CopyFrom(const ITextModel* model, const TextRange& range) {
    // Filled separately and swapped in only on success.
    auto copied = std::make_unique<qhost::text::TextClipping>();
    if (ErrorCode e = qhost::text::CopyText(model, range, *copied); e != kSuccess) return e;
    clip_ = std::move(copied);
    return kSuccess;
}

int32 TextScrap::GetLength() const {
    return clip_->text.Length();
}
