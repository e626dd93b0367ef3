#pragma once
// Golden triangles cut into the pieces of the pentagon tiling: half
// pentagons and the sectors around the triangle's corners. Pieces of
// neighbouring triangles are glued into whole tiles by their shared points.

#include "geometry/PointMultimap.h"
#include "host/base/K2Vector.h"

using PointList = K2Vector<PMPoint>;
using PieceMap = PointMultimap<PointList>;

// A is the 36° apex; four pieces: the half pentagon K, P, Q, R, then the
// sectors at A, at B and at C.
K2Vector<PointList> SplitThinTriangle(const PMPoint& a, const PMPoint& b, const PMPoint& c);
// A is the 108° apex; five pieces: the sector at B, the half pentagon
// Q, M, P, S, the sector at A, the half pentagon K, Q, M, T, the sector at C.
K2Vector<PointList> SplitThickTriangle(const PMPoint& a, const PMPoint& b, const PMPoint& c);

// Names of the point-keyed multimaps by what they hold.
using PointPolygonMultimap = PieceMap;

// The direction (atan2, radians) from a list's first point to the middle of
// its second and third; the list needs three points.
double PolygonAngle(const PointList& q);
struct PolygonAngleLess {
    bool operator()(const PointList& a, const PointList& b) const;
};
// Orders points by their direction from a centre that it refers to, so the
// centre must outlive the ordering.
class PointAngleLess {
public:
    explicit PointAngleLess(const PMPoint& centre) : centre_(centre) {}
    bool operator()(const PMPoint& p, const PMPoint& q) const;

private:
    const PMPoint& centre_;
};

// Sorts lists of at least three points by the direction from the first point
// to the middle of the second and third (ascending atan2).
void SortPiecesByAngle(K2Vector<PointList>::iterator first, K2Vector<PointList>::iterator last);
// Sorts points by their direction from the centre (ascending atan2).
void SortPointsByAngle(PointList::iterator first, PointList::iterator last, const PMPoint& centre);
