#include "geometry/Star.h"

#include "geometry/Boat.h"
#include "geometry/Pentagon.h"
#include "geometry/TileGrowth.h"
#include "geometry/TilingPlan.h"

#include <cmath>

namespace {

constexpr unsigned kEveryNotch = (1u << 1) | (1u << 3) | (1u << 5) | (1u << 7) | (1u << 9);
// Notches 3 and 5 face the tile that placed the star in a star-seeded run.
constexpr unsigned kOuterNotches = (1u << 1) | (1u << 7) | (1u << 9);

// Whole degrees of a full turn or more, reduced into the first turn.
double ReducePentagonAngle(double angle) {
    return angle >= 359.99999999 ? std::fmod(std::trunc(angle), 360.0) : angle;
}

} // namespace

Star::Star(const PMPoint& center, const PMReal& size)
    : PenrosePic(center, size, StarPoints(center, size)) {
    kind = kStar;
}

void Star::GrowStarSeed(const PMRect& bounds, TileQueue& queue) {
    if (!MeetsContainer(*this, BoxPolygon(bounds)) || !IsNewTile(*this)) return;
    RecordVertices(*this);
    GrowAround(bounds, queue, kEveryNotch, 5, 4);
}

void Star::GrowStarTiling(const PMRect& bounds, TileQueue& queue) {
    GrowAround(bounds, queue, kOuterNotches, 5, 4);
}

void Star::GrowPentagonTiling(const PMRect& bounds, TileQueue& queue) {
    GrowAround(bounds, queue, kEveryNotch, 6, 3);
}

void Star::GrowAround(const PMRect& bounds, TileQueue& queue, unsigned withBoat, size_t boatAnchor,
                      size_t pentagonTarget) const {
    const GeoPolygon container = BoxPolygon(bounds);
    for (size_t i = 0; i < 10; ++i) {
        const double turn = 36.0 * static_cast<double>(i);
        // Vertex 1 of the pentagon lies on the star's vertex: at a tip the
        // pentagon touches it, in a notch it fills it.
        const auto pentagon =
            PlaceTile<Pentagon>(*this, ReducePentagonAngle(rotation + 108 + turn), 1, points[i]);
        if (!AcceptPentagon(pentagon, container, queue)) continue;
        if (!(withBoat & (1u << i))) continue;
        AcceptNewTile(PlaceTile<Boat>(*this, WrapOnce(rotation + turn - 72), boatAnchor,
                                      pentagon->points[pentagonTarget]),
                      container, queue);
    }
}
