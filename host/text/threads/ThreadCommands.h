#pragma once
// The host's own shorthand for the thread commands (LinkTextFramesCmd.h,
// UnthreadTextFrameCmd.h, MoveStoryTextCmd.h), which the plug-in processes
// itself: linking the last frame of one story to the first frame of another
// (the second story's text joins the end of the first, its frames follow the
// first story's frames and the second story goes), cutting a thread behind a
// frame (the frames after it keep flowing together, through a new empty
// story), and moving text between stories. Each runs as one command inside
// the caller's sequence; a failure changes nothing. Tables and footnotes
// travel with the text that anchors them.

#include "host/base/UID.h"
#include "host/object/HostIDs.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

namespace qhost::text {

// `previousFrame` must be the last frame object of its story, `nextFrame` the
// first of another story of the same database. The joined primary thread is
// the first story's without its final paragraph end, then the second story's.
[[nodiscard]] ErrorCode LinkFrames(const UIDRef& previousFrame, const UIDRef& nextFrame);

// Cuts the thread behind the frame object: the frames after it move, in order,
// into a new story (same orientation, its final paragraph end taking the
// paragraph attributes of the old story's end). The text stays in the old
// story. Fails when the frame is the last of its story.
[[nodiscard]] ErrorCode UnthreadAfter(const UIDRef& frame);

// Moves the text of `range` (inside the source's primary thread, its final
// paragraph end excluded) to `at` of the destination's primary thread, with
// its attributes. Within one story `at` may not lie inside the range.
[[nodiscard]] ErrorCode MoveStoryText(const UIDRef& source, const TextRange& range,
                                      const UIDRef& destination, int32 at);

} // namespace qhost::text
