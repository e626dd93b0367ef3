#pragma once
// Making footnotes. Runs as a command: inside the caller's sequence, or as an
// undo step of its own. Bad arguments give an error and change nothing.

#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"

#include <vector>

namespace qhost::text {

// Footnotes: a marker before the unit at `at` (of the story's own text or of
// a table cell's) and a thread with the text.
[[nodiscard]] ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text);

// Footnotes made of pieces of the story's own text in one change (see
// IStoryNotes::InsertFootnotesFromText).
[[nodiscard]] ErrorCode InsertFootnotesFromText(const UIDRef& story,
                                                const std::vector<NoteFromText>& notes);
// Footnotes back to their text between markers in one change (see
// IStoryNotes::ReplaceFootnotesWithText).
[[nodiscard]] ErrorCode ReplaceFootnotesWithText(const UIDRef& story,
                                                 const std::vector<int32>& anchors,
                                                 const WideString& opening,
                                                 const WideString& closing, UID characterStyle);

} // namespace qhost::text
