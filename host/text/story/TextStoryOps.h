#pragma once
// Making and deleting stories. Each operation runs as a command: inside the
// caller's sequence, or as an undo step of its own. Bad arguments give an
// error and change nothing.

#include "host/text/story/ITextModel.h"

namespace qhost::text {

// Stories. NewStory adds the story to the document's story list; its text is
// the final paragraph end alone.
UID NewStory(IDataBase* db, int32 orientation = 0);
[[nodiscard]] ErrorCode DeleteStory(const UIDRef& story);
[[nodiscard]] ErrorCode SetStoryOrientation(const UIDRef& story, int32 orientation);

} // namespace qhost::text
