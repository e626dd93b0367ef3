#pragma once
// The drawing dialog's "Voronoi" command: the Voronoi cells, and on request
// the Delaunay triangles, of points inside the first selected item, drawn as
// closed path items (coloured on request) and grouped into copies of the item.

#include "geometry/FlatPolygons.h"
#include "geometry/GeometryServices.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

// One closed straight-sided path item per polygon under the parent, appended
// to `items`, under a progress bar of that title. Polygons of fewer than
// three points are skipped. 1 when the user cancels or an item is not made.
[[nodiscard]] int32 DrawPolygonsAsItems(const UIDRef& parent,
                                        const K2Vector<K2Vector<PMPoint>>& polygons, UIDList* items,
                                        const PMString& title);
[[nodiscard]] int32 DrawPolygonsAsItems(const UIDRef& parent, const FlatPolygons& polygons,
                                        UIDList* items, const PMString& title);
