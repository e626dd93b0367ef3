#pragma once
// Turning computed points into page items, and the small figures and
// numbers the geometric drawings start from.

#include "geometry/GeometryServices.h"
#include "geometry/SelectionAndLayers.h"
#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"
#include "host/base/UID.h"

#include <cstdint>
#include <span>

class IPMUnknown;
class ISpread;

// A closed path of straight segments through the points (pasteboard
// coordinates) on the given document layer of the spread under the first
// point; kInvalidUIDRef when there are no points, no view, spread or layer.
// Runs its command inside the caller's sequence.
UIDRef CreatePathItemFromPoints(const K2Vector<PMPoint>& points, int32 layerIndex);
UIDRef GetSpreadLayerRef(ISpread* spread, const UIDRef& documentLayer);
// The page under the point in the front view, with a reference the caller
// releases; its index goes to `index` when given. Nil when there is none.
IPMUnknown* QueryPageAtPoint(const PMPoint& point, int32* index);
K2Vector<PMPathPoint> PointsToPathPointList(std::span<const PMPoint> points);
K2Vector<PMPathPoint> PointsToPathPointList(const K2Vector<PMPoint>& points);
// Uniform between a and b, from one generator per run, seeded once.
double RandomInRange(double a, double b);
// The vertices of a regular n-gon of side `side`; vertex 1 straight above
// the centre, running counter-clockwise on the page.
K2Vector<PMPoint> RegularPolygonPoints(const PMPoint& centre, const double& side, int32 n);
