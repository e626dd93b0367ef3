#pragma once
// Replacing a frame's content with a file, and moving an item into a frame
// centred on it. Both run inside the caller's command sequence and show nothing.

#include "host/base/UID.h"
#include "host/model/Links.h"

// Fit modes after placing, the host fit utility's operations: -1 (or any
// other value) none; 0 scales the content to the frame, 1 scales it
// proportionally to fit inside the frame, 2 fits the frame to its content,
// 3 centres the content in the frame.
constexpr int32 kPlaceNoFit = -1;
constexpr int32 kPlaceFitContentToFrame = 0;
constexpr int32 kPlaceFitContentProportionally = 1;
constexpr int32 kPlaceFitFrameToContent = 2;
constexpr int32 kPlaceCenterContent = 3;

// Empties the frame, places the file at the frame's bounds and puts the
// placed content into the frame, centred. A frame that cannot take a file
// (no database or hierarchy, or a class the place command refuses) is a
// failure, not a silent success. `placed` receives the content.
[[nodiscard]] ErrorCode PlaceFileIntoFrameFitted(const UIDRef& frame, const IDFile& file,
                                                 UIDRef* placed, int32 fitMode);
// Makes the item the frame's last child and moves it so that both centres meet.
[[nodiscard]] ErrorCode MoveIntoFrameCentered(const UIDRef& item, const UIDRef& frame);
