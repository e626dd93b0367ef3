#pragma once
// Footnotes of a story as the text utilities see them: each footnote is its
// reference character (U+0004) in the primary thread or in a table cell's
// thread, and a thread of its own
// holding the note's text and a closing paragraph end. The note's number is
// not text: it is drawn from the footnote's place in the story, so a note's
// text starts right at its thread's start (no prefix to skip).
//
// MoveText carries text with its attributes between any two threads of the
// same or of two stories; tables go only into primary threads, footnotes
// into primary threads and cells.

#include "host/base/UID.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"

#include <vector>

namespace qhost::text {

// The footnotes whose reference lies in [range.start, range.end), in text
// order: those of the story's own text, then those referenced in cells.
std::vector<FootnoteRecord> ListFootnotes(const ITextModel* model, const TextRange& range);
// The thread of the footnote referenced at `anchor`, or -1 when there is none.
int32 FootnoteThreadAt(const ITextModel* model, int32 anchor);
// The reference index of the footnote whose text lies in thread `thread`, or -1.
int32 FootnoteAnchorOf(const ITextModel* model, int32 thread);
// The units before a note's own text in its thread.
int32 FootnotePrefixLength(const ITextModel* model, int32 thread);
// How many notes are referenced in the cells of the table anchored at `anchor`
// (0 when no table is anchored there).
int32 FootnotesInTableAt(const ITextModel* model, int32 anchor);
// The number a reader sees for the footnote referenced at `anchor` (1, 2, ...),
// counted in reading order: a table's notes where the table stands.
int32 FootnoteNumber(const ITextModel* model, int32 anchor);

// Moves the non-empty `range` (inside one thread, never a final paragraph
// end) to before the unit at `at` of the destination story; `at` counts in
// the destination as it stands before the move. Runs as commands in the
// caller's sequence; after a failure the caller rolls its sequence back.
[[nodiscard]] ErrorCode MoveText(const UIDRef& source, const TextRange& range,
                                 const UIDRef& destination, int32 at);
// Copies the range the same way; the source keeps its text.
[[nodiscard]] ErrorCode CopyTextTo(const UIDRef& source, const TextRange& range,
                                   const UIDRef& destination, int32 at);

} // namespace qhost::text
