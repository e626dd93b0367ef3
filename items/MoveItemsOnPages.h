#pragma once
// Moves every page item on chosen pages of the front document: one offset for
// the pages at even positions (0, 2, 4 … in document order), another for the
// pages at odd positions, each group limited to a range of positions.

#include "host/base/Types.h"
#include "host/base/UID.h"
#include "items/ItemsServices.h"

// One transform of the whole list (an empty list: nothing to do); 1 when
// the host reports an error.
[[nodiscard]] ErrorCode MoveItemsBy(const UIDList& items, const PMReal& dx, const PMReal& dy);
