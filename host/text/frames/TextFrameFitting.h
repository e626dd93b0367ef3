#pragma once
// Fitting text frames to their text: the measure behind the fitting command
// (FitTextFrameCmd.h), and the text model's answer to the layout's fit-frame-to-content.
// A frame that is the last of an overset story grows until the story's text
// fits; other frames fit the lines they show now.

#include "host/base/PMRect.h"
#include "host/base/UID.h"

namespace qhost::text {

// The inner bounds that fit the text frame (a text-frame page item) by the
// option (FitTextFrameCmd's options); false when it is no text frame, the option is unknown, or its
// text cannot be made to fit. May change the frame's shape while measuring: run it inside a
// command.
bool FitTextFrameBounds(const UIDRef& item, int32 option, PMRect* bounds);

} // namespace qhost::text
