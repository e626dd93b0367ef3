#pragma once
// Outlines of pie and ring slices as closed bézier paths. Fractions of the
// full turn run clockwise on the page from the point left of the centre:
// 0 left, 0.25 top, 0.5 right, 0.75 bottom. Arcs are cut at every quarter
// turn from the start and each piece is drawn as two cubic segments. Every
// function appends to the list it is given.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"
#include "host/base/Types.h"

class IPathGeometry;

// The slice from fraction s to e, out to `outerRadius`, down to the centre or,
// when `innerRadius` is above 1e-8, to the inner arc. Nothing for a start
// below -1e-8, a share of 1e-8 or less, or a share of 0.99999999 or more (a
// whole turn is a circle: BuildCirclePath).
void BuildPieSlicePath(K2Vector<PMPathPoint>& points, const PMPoint& centre, PMReal outerRadius,
                       PMReal s, PMReal e, PMReal innerRadius);
// A circle of eight points from the left point through the top, right and
// bottom (clockwise on the page), or from the bottom point through the
// right, top and left when `reverse` is set.
void BuildCirclePath(K2Vector<PMPathPoint>& points, const PMPoint& centre, PMReal radius,
                     bool reverse);
// Adds the points as one more closed path of the item; with `convert` the
// points are pasteboard points and are taken into the item's inner space.
void AddPathToGeometry(IPathGeometry* geometry, const K2Vector<PMPathPoint>& points, bool convert);
