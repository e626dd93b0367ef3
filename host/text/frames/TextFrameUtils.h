#pragma once
// The host's text-frame creation utility: a new text frame on a spread layer
// or in a group, with a story of its own. Processes a CreateTextFrameCmd
// inside the caller's sequence (or as a step of its own).

#include "host/base/IDs.h"
#include "host/base/PMRect.h"
#include "host/base/UID.h"

namespace TextFrameUtils {

// Where the bounds are given.
enum BoundsSpace : int32 { kPasteboardBounds = 0, kParentBounds = 1 };

// Makes a text frame of class `frameClass` (kTextFrameItemBoss or a class
// derived from it) in front of the parent's children, with the bounds in the
// given space, `columns` columns (the default gutter apart), the orientation of its story (0
// horizontal, 1 vertical) and, with `newStory`, a new story threaded through it (else the frame
// shows no text until it is threaded). `frame` receives it. kInvalidParameterError for a parent
// that holds no items, empty bounds, columns the frame cannot hold (more than one needs
// `newStory`), an orientation other than 0 or 1, or another class.
[[nodiscard]] ErrorCode CreateTextFrame(const UIDRef& parent, const PMRect& bounds,
                                        int32 boundsSpace, int32 columns, int32 orientation,
                                        bool16 newStory, ClassID frameClass, UIDRef* frame);

} // namespace TextFrameUtils
