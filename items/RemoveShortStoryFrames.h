#pragma once
// Deletes every text frame of the front document's short stories: a story
// whose total length (its end-of-story character included, so at least 1)
// is at most the limit loses all the frames of its thread.

#include "host/base/Types.h"

// 0 on success, 1 without a front document or story list or when the user
// cancels the progress bar, else the failing delete's error code. The caller
// rolls back on failure.
[[nodiscard]] ErrorCode RemoveShortStoryFrames(int32 limit);
