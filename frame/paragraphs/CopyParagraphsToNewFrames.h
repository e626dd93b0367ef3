#pragma once
// The copy tool: one new text frame per paragraph of the text selection, or
// per non-empty cell of the table selection, stacked in the middle of the
// front view and selected. Runs inside the caller's sequence; a non-zero
// result asks the caller to roll everything back. Shows nothing.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/text/editing/TextScrap.h"

#include <functional>

class ITextModel;

// Pastes a copied range at an index of a text model; the host's paste by default.
using TextScrapPaster =
    std::function<ErrorCode(ITextModel* model, int32 at, const TextScrap& scrap)>;

// 0 on success or with nothing to do, 1 on any failure (a failed paste too).
[[nodiscard]] int32 CopyParagraphsToNewFrames();
// The same with another paste operation in place of the host's.
[[nodiscard]] int32 CopyParagraphsToNewFrames(const TextScrapPaster& paste);

// The first composed line at the index, in its frame's coordinates: left and
// bottom at the line's origin, its width and height; all zero when the text
// there is not composed.
PMRect GetLineBoundsAt(ITextModel* model, int32 index);
// The document layer of the frame that shows the text at the index; the
// invalid reference when there is none.
UIDRef GetDocumentLayerOfText(ITextModel* model, int32 index);
