#pragma once
// Paths of page items as the test adornment traces them. The two point
// operations the geometric drawings use are declared in AdornmentsServices.h.

#include "adornments/AdornmentsServices.h"
#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

class IGraphicsPort;

// Appends every path of the item, each as its list of points, in the item's
// inner coordinates or (toPasteboard) on the pasteboard.
void CollectItemPaths(K2Vector<K2Vector<PMPathPoint>>& paths, const UIDRef& item,
                      bool16 toPasteboard);
// Adds the outline of every path of the item, in inner coordinates, to the
// port's current path; closed paths are closed.
void TraceItemPathsToPort(const UIDRef& item, IGraphicsPort* port);
