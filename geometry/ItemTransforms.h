#pragma once
// Placing a copy of a template item onto a shape: turned so that its upward
// direction runs from one vertex of the shape to another, and moved so that
// its reference point sits on the first of them.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

// Points from vertex 2 towards vertex 0; needs three points. 0 or 1.
int32 AlignItemToPoints20(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference);
// Points from vertex 1 towards vertex 3; needs four points. 0 or 1.
int32 AlignItemToPoints13(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference);
// Degrees from −180 to 180; 90 when b lies straight below a on the page.
double GetDirectionAngle(const PMPoint& a, const PMPoint& b);
