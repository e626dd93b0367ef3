#pragma once
// Small shapes and measures of the drawing dialog's commands, in pasteboard
// coordinates (y grows downward, so "above" is a smaller y).

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"

// Unrounded: CosDegrees(90) is 6.123233995736766e-17.
double CosDegrees(const double& degrees);
double SinDegrees(const double& degrees);
// Short sides `size` from the centre, long sides φ × size, the tip above the
// centre: right corner, tip, left corner, centre.
K2Vector<PMPoint> BuildPenroseKite(const PMPoint& centre, const double& size);
// The dart that fills a thick rhomb with the kite of the same centre and
// size: right corner, centre, left corner, tip below the centre.
K2Vector<PMPoint> BuildPenroseDart(const PMPoint& centre, const double& size);
// The point of the segment from b towards a at |a − b| / φ from b.
PMPoint GoldenSectionPoint(const PMPoint& a, const PMPoint& b);
// The centre of the circle through both points on which their chord
// subtends the central angle; an angle of 0 has no centre.
PMPoint GetArcCenter(const PMPoint& p0, const PMPoint& p1, const double& degrees);
// A cross product above 1e-8: a clockwise turn as seen on the page.
bool IsPositiveTurn(const PMPoint& a, const PMPoint& b, const PMPoint& c);
