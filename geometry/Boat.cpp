#include "geometry/Boat.h"

#include "geometry/Pentagon.h"
#include "geometry/Rhombus.h"
#include "geometry/Star.h"
#include "geometry/TileGrowth.h"
#include "geometry/TilingPlan.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// The point at `distance` from p in the direction `degrees`, counter-clockwise on the page.
PMPoint PointInDirection(const PMPoint& p, double distance, double degrees) {
    const double t = degrees * kPi / 180;
    return PMPoint(p.X() + distance * std::cos(t), p.Y() - distance * std::sin(t));
}

bool AtTilingCenter(const PMPoint& p) {
    return PointEqual(p, TilingCenter());
}

struct BoatGrowth {
    const Boat& boat;
    const GeoPolygon container;
    TileQueue& queue;
    bool pentagonSeeded;

    // The pentagons on either side of a rhombus that was placed before:
    // they are what lies there in its stead.
    void AddFlankingPentagons(const Rhombus& rhombus, double angle) const {
        const auto across = PlaceTile<Pentagon>(boat, angle + 36, 3, rhombus.points[3]);
        const auto beside = PlaceTile<Pentagon>(boat, angle, 1, rhombus.points[1]);
        for (const auto& pentagon : {across, beside}) {
            // The seed of a pentagon-seeded run already fills its place.
            if (pentagonSeeded && AtTilingCenter(pentagon->center)) continue;
            AcceptPentagon(pentagon, container, queue);
        }
    }

    // The rhombus in the gap beside a notch pentagon; the right one has a
    // star beyond it.
    void AddRhombus(double angle, size_t anchor, const PMPoint& target, bool withStar) const {
        const auto rhombus = PlaceTile<Rhombus>(boat, angle, anchor, target);
        if (!MeetsContainer(*rhombus, container)) return;
        if (!IsNewTile(*rhombus)) {
            AddFlankingPentagons(*rhombus, angle);
            return;
        }
        RecordVertices(*rhombus);
        queue.push_back(rhombus);
        if (!withStar) return;
        const double r = boat.rotation;
        const PMPoint tip = PointInDirection(rhombus->points[0], boat.size, r + 36);
        AcceptNewTile(PlaceTile<Star>(boat, r + 72, 2, tip), container, queue);
    }

    // The star whose missing arms the boat's base faces.
    void AddStarBelowBase() const {
        const double r = boat.rotation;
        const PMPoint tip = PointInDirection(boat.points[5], boat.size, r - 108);
        AcceptNewTile(PlaceTile<Star>(boat, r + 36, 2, tip), container, queue);
    }

    void Run() const {
        const double r = boat.rotation;
        for (size_t pass = 0; pass < 3; ++pass) {
            const double angle = WrapOnce(r + 36.0 * static_cast<double>(pass));
            const auto pentagon = PlaceTile<Pentagon>(boat, angle, 3, boat.points[pass + 1]);
            if (!AcceptPentagon(pentagon, container, queue)) continue;
            if (pentagonSeeded) AddStarBelowBase();
            if (pass == 0) AddRhombus(r + 36, 2, pentagon->points[1], true);
            if (pass == 2) AddRhombus(r - 36, 0, pentagon->points[0], false);
        }
    }
};

} // namespace

Boat::Boat(const PMPoint& center, const PMReal& size)
    : PenrosePic(center, size, BoatPoints(center, size)) {
    kind = kBoat;
}

void Boat::GrowStarTiling(const PMRect& bounds, TileQueue& queue) {
    Grow(bounds, queue, false);
}

void Boat::GrowPentagonTiling(const PMRect& bounds, TileQueue& queue) {
    Grow(bounds, queue, true);
}

void Boat::Grow(const PMRect& bounds, TileQueue& queue, bool pentagonSeeded) const {
    BoatGrowth{*this, BoxPolygon(bounds), queue, pentagonSeeded}.Run();
}
