#pragma once
// Copying and moving text between stories for the table toolbox and the
// workbook import. Both run inside the caller's sequence, show nothing and
// return 0 on success. Text keeps its character, paragraph and ruby
// attributes. Tables and footnotes anchored in the text cannot be carried by
// the host's text commands yet: such a range is refused (1), never copied
// without its table. `flag` is handed to the host, whose commands ignore it.

#include "host/base/UID.h"
#include "host/text/TextTypes.h"

// Copies the source range of one story over the destination range of the same
// or another story (an empty source range empties the destination range).
ErrorCode CopyStoryRange(const UIDRef& sourceStory, const UIDRef& destinationStory,
                         const TextRange& source, const TextRange& destination, bool16 flag);
// Moves the whole text of the source story (its final paragraph end stays) to
// the end of the target story, before the target's final paragraph end.
ErrorCode ProcessTextUtilityCommand(const UIDRef& source, const UIDRef& targetStory, bool16 flag);
