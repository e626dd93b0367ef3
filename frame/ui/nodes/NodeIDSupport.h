#pragma once
// Helpers the node IDs share: the orders of their numeric keys.

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMStream.h"
#include "host/ui/TreeView.h"

// Index-keyed nodes sort by descending index.
inline int32 CompareIndexDescending(int32 mine, int32 other) {
    return mine > other ? -1 : mine < other ? 1 : 0;
}
// Ascending order of two numbers.
inline int32 CompareAscending(int32 mine, int32 other) {
    return mine < other ? -1 : mine > other ? 1 : 0;
}
