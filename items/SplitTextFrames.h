#pragma once
// Taking text frames out of their thread while their text stays where it
// stands on the page.

#include "host/base/UID.h"

// Cuts the page item's text frame off the frame before it and moves the text
// from the frame's first character to the story's end into the frame's new story.
[[nodiscard]] ErrorCode DetachFrameText(const UIDRef& item);
// Cuts the thread between the page item's text frame and the frame before it.
[[nodiscard]] ErrorCode UnthreadFrame(const UIDRef& item);
