#pragma once
// Moves every page item on chosen pages of the front document: one offset for
// the pages at even positions (0, 2, 4 … in document order), another for the
// pages at odd positions, each group limited to a range of positions.

#include "host/base/Types.h"
#include "host/base/UID.h"

struct PageGroupMove {
    bool on = false;
    int32 first = 0; // page positions, both included
    int32 last = 0;
    PMReal dx = 0;
    PMReal dy = 0;
};

struct MoveItemsSettings {
    PageGroupMove even;
    PageGroupMove odd;
    bool moveLocked = false;
};

// 0 on success (also without spreads), 1 at the first failing unlock, lock or
// transform; moves already made stay for the caller to roll back.
[[nodiscard]] ErrorCode MoveItemsOnPages(const MoveItemsSettings& settings);
// One transform of the whole list (an empty list: nothing to do); 1 when
// the host reports an error.
[[nodiscard]] ErrorCode MoveItemsBy(const UIDList& items, const PMReal& dx, const PMReal& dy);
