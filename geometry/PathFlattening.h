#pragma once
// Bézier paths of page items turned into point lists by sampling each curve
// at a fixed parameter step.

#include "geometry/GeometryServices.h"
#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"
#include "host/base/UID.h"

// Every path gives one curve per point: the closing curve from the last point
// back to the first is added to open paths too.
void PathToBezierCurves(const K2Vector<PMPathPoint>& path, K2Vector<PMBezierCurve>& curves);
void SampleBezierPath(const K2Vector<PMPathPoint>& path, K2Vector<PMPoint>& points, double step);
