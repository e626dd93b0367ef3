#pragma once
// Moving a stretch of a story's text to another story, as linking frames of
// two stories and moving text between stories do: the text, the tables and
// notes its anchors own and their threads leave one story and join the other
// in one change.

#include "host/text/story/TextTypes.h"

namespace qhost::text {

class TextModelImpl;

// Whether MoveStoryTextRecorded can move [range) of `from`'s primary thread:
// text with no anchored item and no ruby.
bool MovableByTransfer(const TextModelImpl& from, const TextRange& range);
// Moves [range) of `from`'s primary thread, with the tables and notes its
// anchors own and their threads, to `at` in the primary thread of another story,
// as one change that records itself. The moved text and tables are taken
// out of one story and put into the other, never copied into the undo
// record: importing a large sheet must not keep it twice. The undo record
// holds only the attribute runs of the paragraphs the move joins at both ends.
void MoveStoryTextRecorded(TextModelImpl& from, const TextRange& range, TextModelImpl& to,
                           int32 at);

} // namespace qhost::text
