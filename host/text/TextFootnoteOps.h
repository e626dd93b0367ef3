#pragma once
// Making footnotes. Runs as a command: inside the caller's sequence, or as an
// undo step of its own. Bad arguments give an error and change nothing.

#include "host/text/ITextModel.h"

namespace qhost::text {

// Footnotes: a marker before the unit at `at` (of the story's own text or of
// a table cell's) and a thread with the text.
[[nodiscard]] ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text);

} // namespace qhost::text
