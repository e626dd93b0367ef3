#pragma once
// Text frame objects and the threading of frames into stories. Each operation
// runs as a command: inside the caller's sequence, or as an undo step of its
// own. Bad arguments give an error and change nothing.

#include "host/base/PMRect.h"
#include "host/text/story/ITextModel.h"

namespace qhost::text {

// Text frame objects. A new one belongs to `pageItem` (whose
// IGraphicFrameData names it) and to no story yet.
UID NewTextFrameObject(IDataBase* db, UID pageItem,
                       const PMRect& fallbackBounds = {0, 0, 200, 200});
// Threads the frame object into the story at `at` (-1: last), taking it out
// of the story it was in.
[[nodiscard]] ErrorCode ThreadFrame(const UIDRef& story, UID frameObject, int32 at = -1);
[[nodiscard]] ErrorCode UnthreadFrame(const UIDRef& frameObject);
// Gives a text-frame page item (kTextFrameItemBoss) a frame object threaded
// into the story at `at` (-1: last); returns the frame object.
UID AttachTextFrame(const UIDRef& pageItem, const UIDRef& story, int32 at = -1);

} // namespace qhost::text
