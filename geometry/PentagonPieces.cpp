/*
 * Cuts golden triangles at points found by golden-ratio division and a little trigonometry, so
 * that pieces of neighbouring triangles share points and can be glued. Each split returns its
 * pieces in a fixed order, and callers pick them by index. The angle functions put pieces or
 * points in order around a centre for the gluing.
 */
#include "geometry/PentagonPieces.h"

#include "geometry/RobinsonTriangle.h"

#include <algorithm>
#include <cmath>

namespace {

// The longer part lies next to x: between 0 and 10 the point falls at about 6.18, so swapping the
// arguments gives a different point.
PMPoint GoldenPoint(const PMPoint& x, const PMPoint& y) {
    return {x.X() + (y.X() - x.X()) / kGoldenRatio, x.Y() + (y.Y() - x.Y()) / kGoldenRatio};
}

double Distance(const PMPoint& p, const PMPoint& q) {
    const double dx = q.X() - p.X(), dy = q.Y() - p.Y();
    if (dx == 0) return std::fabs(dy);
    if (dy == 0) return std::fabs(dx);
    return std::sqrt(dx * dx + dy * dy);
}

PMPoint Unit(const PMPoint& from, const PMPoint& to) {
    const double length = Distance(from, to);
    return {(to.X() - from.X()) / length, (to.Y() - from.Y()) / length};
}

double AngleOf(const PMPoint& from, const PMPoint& to) {
    return std::atan2(to.Y() - from.Y(), to.X() - from.X());
}

} // namespace

K2Vector<PointList> SplitThinTriangle(const PMPoint& a, const PMPoint& b, const PMPoint& c) {
    const PMPoint p = GoldenPoint(a, b);
    const PMPoint q = GoldenPoint(b, c);
    const PMPoint n = GoldenPoint(a, c);
    const PMPoint k = GoldenPoint(n, a);
    const double s = Distance(p, q);
    const PMPoint toA = Unit(c, a);
    // cos 72° ÷ sin 72°, multiplied and then divided, in that order.
    const double along = (s / 2) * 0.3090169943749474 / 0.9510565162951535;
    // R is the foot of the perpendicular from Q to CA. With legs of 1.618 and a base of 1, PQ is
    // 0.727, so CR is 0.363 × 0.325 = 0.118.
    const PMPoint r{c.X() + toA.X() * along, c.Y() + toA.Y() * along};
    return {{k, p, q, r}, {a, k, p}, {b, p, q}, {q, c, r}};
}

K2Vector<PointList> SplitThickTriangle(const PMPoint& a, const PMPoint& b, const PMPoint& c) {
    const PMPoint p = GoldenPoint(a, b);
    const PMPoint q = GoldenPoint(b, c);
    const PMPoint n = GoldenPoint(c, a);
    const PMPoint k = GoldenPoint(n, c);
    // KQ is a full pentagon edge, so h is half of one; S and T are the middles of the edges that
    // BC and CA cut.
    const double h = Distance(k, q) / 2;
    const PMPoint bc = Unit(b, c);
    const double alongBase = h / 0.7265425280053609; // tan 36°
    const PMPoint s{b.X() + bc.X() * alongBase, b.Y() + bc.Y() * alongBase};
    const PMPoint ac = Unit(a, c);
    const double alongSide = h * 0.3249196962329063; // tan 18°
    const PMPoint t{a.X() + ac.X() * alongSide, a.Y() + ac.Y() * alongSide};
    // M lies on the inner side of PQ whichever way the triangle turns.
    const double cross = (b.X() - a.X()) * (c.Y() - a.Y()) - (b.Y() - a.Y()) * (c.X() - a.X());
    const PMPoint u = cross > 1e-8 ? q : p;
    const PMPoint v = cross > 1e-8 ? p : q;
    const double dx = v.X() - u.X(), dy = v.Y() - u.Y();
    const double tan36 = 0.7265425280053611;
    // M is the tip of a flat triangle on PQ with base angles of 36°, which makes PM and MQ as long
    // as KQ. Swapping U and V would put M across PQ, away from A.
    const PMPoint m{u.X() + 0.5 * (dx + tan36 * dy), u.Y() + 0.5 * ((v.Y() - tan36 * dx) - u.Y())};
    return {{b, p, s}, {q, m, p, s}, {p, m, t, a}, {k, q, m, t}, {c, k, q}};
}

double PolygonAngle(const PointList& q) {
    const PMPoint mid{(q[1].X() + q[2].X()) * 0.5, (q[1].Y() + q[2].Y()) * 0.5};
    return AngleOf(q[0], mid);
}

bool PolygonAngleLess::operator()(const PointList& a, const PointList& b) const {
    return PolygonAngle(a) < PolygonAngle(b);
}

bool PointAngleLess::operator()(const PMPoint& p, const PMPoint& q) const {
    return AngleOf(centre_, p) < AngleOf(centre_, q);
}

void SortPiecesByAngle(K2Vector<PointList>::iterator first, K2Vector<PointList>::iterator last) {
    std::sort(first, last, PolygonAngleLess());
}

void SortPointsByAngle(PointList::iterator first, PointList::iterator last, const PMPoint& centre) {
    // The ordering holds a reference to centre, which the caller keeps alive for the whole sort.
    std::sort(first, last, PointAngleLess(centre));
}
