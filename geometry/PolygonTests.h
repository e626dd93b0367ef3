#pragma once
// Point lists as polygons: closing, signed area, point-in-polygon and
// point-in-shape with holes, and whether two polygons meet. Two points are
// the same within 1e-8 in both coordinates; an area within 1e-8 of zero is
// degenerate.

#include "geometry/GeometryServices.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"

#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

// One outer ring, declared clockwise and closed; points are kept in the order
// given and never reoriented.
using GeoPoint = boost::geometry::model::d2::point_xy<double>;
using GeoPolygon = boost::geometry::model::polygon<GeoPoint>;

GeoPolygon MakePolygon(const K2Vector<PMPoint>& points);
// The list is taken as a closed ring as it stands (its last point repeating
// the first); points on the boundary are not inside.
bool IsPointInPolygon(const K2Vector<PMPoint>& ring, const PMPoint& p);
// Whether the polygons have any point in common: crossing or touching
// outlines, or one inside the other.
bool PolygonWithinEither(const GeoPolygon& a, const GeoPolygon& b);
