#pragma once
// Following a change through the bindings: every item reachable from the
// changed items through bound-item lists is brought into line with its own
// key item, breadth first.

#include "host/base/UID.h"
#include "items/FrameServices.h"

// All items reachable from start through bound-item lists, start excluded,
// each once, breadth first (stale UIDs included: readers skip them).
UIDList CollectBoundItems(const UIDRef& start);
