#pragma once
// Points of open Bézier paths shaped like waves, in pasteboard coordinates.

#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"

K2Vector<PMPathPoint> BuildSineWavePoints(const PMPoint& start, int32 periods, const PMReal& width,
                                          const PMReal& height, bool16 subdivide);
K2Vector<PMPathPoint> BuildCosineWavePoints(const PMPoint& start, int32 periods,
                                            const PMReal& width, const PMReal& height,
                                            bool16 subdivide);
// The point at t of the segment a to b; a's right and b's left direction
// points shorten to the halves' handles.
PMPathPoint SplitPathSegment(PMPathPoint& a, PMPathPoint& b, const PMReal& t);
