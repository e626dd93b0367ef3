#pragma once
// Threading the stories of several text frames into one story.

#include "host/base/UID.h"

// Links the stories of `frames` (page items), in list order, each behind the
// end of the one before; a story met again keeps the place of its first frame.
// Fails with fewer than two stories, on cancel and on the first failing step.
[[nodiscard]] ErrorCode LinkFrameList(const UIDList& frames);
