#pragma once
// What the geometric drawings take from the layout. The selection without its
// key item and the document's active layer, which the binding dialog takes
// too, are declared in GeometryServices.h.

#include "geometry/GeometryServices.h"
#include "host/base/UID.h"

// The item's parent in its database; kInvalidUIDRef when it has none.
UIDRef GetParentRef(const UIDRef& item);
