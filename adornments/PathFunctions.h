#pragma once
// Paths of page items as the test adornment traces them, and the two point
// operations the geometric drawings use: moving a list of points and reading
// one anchor of a path item.

#include "host/base/Geometry.h"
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
// Moves every point by to − from.
void TranslatePoints(K2Vector<PMPoint>& points, const PMPoint& from, const PMPoint& to);
// The anchor of that point of that path, in inner coordinates or on the
// pasteboard; (0, 0) when the item has no path geometry or no such point.
PMPoint GetPathAnchorPoint(const UIDRef& item, int32 pathIndex, int32 pointIndex,
                           bool16 toPasteboard);
