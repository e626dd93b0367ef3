#pragma once
// The Delaunay triangles and Voronoi cells of an item's outline points and of
// random points drawn inside it. Cells are clipped to the item's bounding
// box, so together they cover the box once and each holds its own site.
// Nothing here changes the document.

#include "geometry/FlatPolygons.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"
#include "host/base/UID.h"

using PolygonList = K2Vector<K2Vector<PMPoint>>;

// The outline as one sequence (each ring followed by its first point again).
K2Vector<PMPoint> OutlineSequence(const PolygonList& rings);
// Whether the rings enclose any area at all; points are drawn only into one that does.
bool OutlineHasArea(const PolygonList& rings);
// Whether the item's outline, flattened with that division count, encloses any area.
bool ItemOutlineHasArea(const UIDRef& item, int32 divisions);
// Strictly inside an odd number of rings and on none of them.
bool IsInsideRings(const PolygonList& rings, const PMPoint& p);

// Triangulates the outline sequence and then the inner points, each as one
// range (repeated points count once). Triangles come in the triangulation's face order, each
// counter-clockwise in raw coordinates; with `cells` given, one cell per
// vertex in creation order, clipped to `box` (empty for a box without area),
// and with `sites` given, the vertex of each cell.
FlatPolygons TriangulateAndCells(const K2Vector<PMPoint>& outline, const K2Vector<PMPoint>& inner,
                                 const PMRect& box, FlatPolygons* cells,
                                 K2Vector<PMPoint>* sites = nullptr);

// The item's outline flattened with `divisions` steps per curve plus `count`
// points drawn inside it. Gives nothing for groups, for a negative division
// count or a negative count, and draws no inner point into an outline without area.
FlatPolygons ComputeVoronoiDelaunay(const UIDRef& item, int32 count, int32 divisions,
                                    FlatPolygons* cells);
