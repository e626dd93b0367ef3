#pragma once
// The table toolbox's text frame service, used by the footnote conversions
// and the frame-creation panel.

#include "host/base/PMRect.h"
#include "host/base/UID.h"

// Makes a text frame under `parent` (a parent UID of 0: the first spread's
// active layer) with the bounds in points, through the host's text-frame
// utility. The four flags are handed on to it unchanged as its bounds space,
// column count, orientation and new-story flag: the callers' true, true,
// false, true ask for bounds in the parent's space, one horizontal column and
// a story of its own. The new frame's reference goes to newFrame.
[[nodiscard]] ErrorCode CreateTextFrameItem(const UIDRef& parent, UIDRef* newFrame,
                                            const PMRect& bounds, bool16 flag1, bool16 flag2,
                                            bool16 flag3, bool16 flag4);
