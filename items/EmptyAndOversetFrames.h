#pragma once
// Cleaning up text frames after text has flowed: line ends of a frame's text
// and the host's fitting command.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"

// The end index (start + span) of each composed line of the page item's story
// from the frame's first index on, later frames of the thread included; empty
// when the item holds no text frame.
K2Vector<int32> CollectLineEnds(const UIDRef& item);
// Fits the items by one option of the host's fitting command.
[[nodiscard]] ErrorCode ApplyFitCommand(const UIDList& items, int32 option);
