#pragma once
// Copying and moving text between stories, making footnotes and telling the
// document-wide loops which stories to leave alone. Every function runs inside
// the caller's sequence, shows nothing and returns 0 on success; a failure may
// leave earlier steps in place, for the caller's sequence to roll back. Text
// keeps its character, paragraph and ruby attributes; tables and footnotes
// travel with the text that anchors them. `flag` is handed to the host, whose
// commands ignore it.

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

class ITextModel;

// True when the index lies in a story's own text or a table cell's, not in a
// note's: a footnote cannot hold another.
bool16 CanInsertFootnoteAt(ITextModel* model, int32 index);
// Makes a footnote referenced at `index` holding `text`.
[[nodiscard]] ErrorCode InsertFootnoteWithText(const WideString& text, int32 index,
                                               ITextModel* model);
// Makes a footnote at the start of `range` and moves the range's text into
// it; `footnoteEnd` gets the end of the footnote's thread (its closing
// paragraph end stands just before it).
[[nodiscard]] ErrorCode ConvertRangeToFootnote(ITextModel* model, const TextRange& range,
                                               int32* footnoteEnd = nullptr);
// Copy or move the source range (of any thread) to the start of the
// destination range; within one story the indexes are those before the change.
[[nodiscard]] ErrorCode CopyStoryText(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                      const TextRange& source, const TextRange& destination,
                                      bool16 flag);
[[nodiscard]] ErrorCode TransferStoryText(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                          const TextRange& source, const TextRange& destination,
                                          bool16 flag);

// Copies the source range of one story over the destination range of the same
// or another story (an empty source range empties the destination range).
[[nodiscard]] ErrorCode CopyStoryRange(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                       const TextRange& source, const TextRange& destination,
                                       bool16 flag);
// Moves the whole text of the source story (its final paragraph end stays) to
// the end of the target story, before the target's final paragraph end.
[[nodiscard]] ErrorCode ProcessTextUtilityCommand(const UIDRef& source, const UIDRef& targetStory,
                                                  bool16 flag);

// True for a story that document-wide loops skip: one whose frames stand in
// no spread, as a template frame made for a conversion does.
bool16 IsStoryExcluded(const UIDRef& story);
