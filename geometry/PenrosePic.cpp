/*
 * Holds the geometry of the growing pentagon tiling: moving and turning a tile, computing star,
 * boat and rhombus outlines, and testing whether a tile is new. The outline functions are
 * independent of the class and return points ready to serve as a tile's outline. Growth runs share
 * the placed vertices and one centre point, so these outlast any single tile.
 */
#include "geometry/PenrosePic.h"

#include "geometry/DrawingHelpers.h"
#include "geometry/RobinsonTriangle.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// Below this the two diagonals are taken as parallel.
constexpr double kParallel = 1e-8;

// Where the line through a and b crosses the line through c and d; the
// origin when they are parallel.
PMPoint LineIntersection(const PMPoint& a, const PMPoint& b, const PMPoint& c, const PMPoint& d) {
    const double den = (a.X() - b.X()) * (c.Y() - d.Y()) - (a.Y() - b.Y()) * (c.X() - d.X());
    if (std::fabs(den) < kParallel) return PMPoint(0, 0);
    const double p = a.X() * b.Y() - a.Y() * b.X();
    const double q = c.X() * d.Y() - c.Y() * d.X();
    return PMPoint((p * (c.X() - d.X()) - (a.X() - b.X()) * q) / den,
                   (p * (c.Y() - d.Y()) - (a.Y() - b.Y()) * q) / den);
}

} // namespace

PenrosePic::PenrosePic(const PMPoint& c, const PMReal& s, K2Vector<PMPoint> outline)
    : center(c), size(s), points(std::move(outline)) {}

// The base tile attaches no neighbours; a tile kind that grows overrides the steps it takes part
// in.
void PenrosePic::GrowStarSeed(const PMRect&, TileQueue&) {}
void PenrosePic::GrowPentagonSeed(const PMRect&, TileQueue&) {}
void PenrosePic::GrowStarTiling(const PMRect&, TileQueue&) {}
void PenrosePic::GrowPentagonTiling(const PMRect&, TileQueue&) {}

void PenrosePic::Rotate(const PMReal& angle) {
    const double t = angle * kPi / 180;
    const double c = std::cos(t), s = std::sin(t);
    const double cx = center.X(), cy = center.Y();
    for (PMPoint& p : points) {
        const double dx = p.X() - cx, dy = p.Y() - cy;
        // With y growing downwards this turns counter-clockwise: at 90 degrees a point 1 to the
        // right of the centre moves to 1 above it.
        p = PMPoint(cx + dx * c + dy * s, cy - dx * s + dy * c);
    }
    // Holds the angle of the latest call, not a sum over calls.
    rotation = angle;
}

void PenrosePic::MoveBy(const PMPoint& delta) {
    for (PMPoint& p : points)
        p = PMPoint(p.X() + delta.X(), p.Y() + delta.Y());
    center = PMPoint(center.X() + delta.X(), center.Y() + delta.Y());
}

// The diagonals are crossed about the star's own centre: far out on the
// pasteboard the products of the crossing formula would lose the digits
// that tell one vertex from the next.
K2Vector<PMPoint> StarPoints(const PMPoint& center, const PMReal& size) {
    const K2Vector<PMPoint> tips = RegularPolygonPoints(PMPoint(0, 0), kGoldenRatio * size, 5);
    K2Vector<PMPoint> star;
    star.reserve(10);
    const auto onCenter = [&center](const PMPoint& p) {
        return PMPoint(center.X() + p.X(), center.Y() + p.Y());
    };
    for (size_t k = 0; k < 5; ++k) {
        star.push_back(onCenter(tips[k]));
        // The notch between tips k and k + 1 is where two diagonals cross: for k = 0, the one from
        // tip 0 to 2 and the one from tip 1 to 4.
        star.push_back(onCenter(
            LineIntersection(tips[k], tips[(k + 2) % 5], tips[(k + 1) % 5], tips[(k + 4) % 5])));
    }
    return star;
}

K2Vector<PMPoint> BoatPoints(const PMPoint& center, const PMReal& size) {
    const K2Vector<PMPoint> star = StarPoints(center, size);
    // Leaving out vertices 6, 7 and 8 removes two tips and the notch between them; the edge from 5
    // to 9 closes the boat.
    return {star[0], star[1], star[2], star[3], star[4], star[5], star[9]};
}

K2Vector<PMPoint> RhombusPoints(const PMPoint& center, const PMReal& size, const PMReal& angle,
                                bool clockwise) {
    // An angle of 144 becomes 36, so the half angle is 18; with size 100 the corners lie about
    // 30.9 to the sides and 95.1 above and below.
    const double acute = angle > 90.00000001 ? 180 - angle : angle;
    const double half = acute * kPi / 180 / 2;
    const double h = size * std::sin(half), v = size * std::cos(half);
    const double cx = center.X(), cy = center.Y();
    if (clockwise) return {{cx + h, cy}, {cx, cy + v}, {cx - h, cy}, {cx, cy - v}};
    return {{cx + h, cy}, {cx, cy - v}, {cx - h, cy}, {cx, cy + v}};
}

bool IsNewTile(const PenrosePic& tile) {
    if (tile.kind == PenrosePic::kPentagon) return true;
    // One shared vertex is enough to reject the tile. The set is only read here, so placing a tile
    // must record its vertices separately.
    const PointSet& placed = PlacedVertexSet();
    for (const PMPoint& p : tile.points)
        if (placed.Find(p)) return false;
    return true;
}

PMPoint& TilingCenter() {
    static PMPoint center(0, 0);
    return center;
}
