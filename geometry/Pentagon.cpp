#include "geometry/Pentagon.h"

#include "geometry/Boat.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/TileGrowth.h"
#include "geometry/TilingPlan.h"

Pentagon::Pentagon(const PMPoint& center, const PMReal& size)
    : PenrosePic(center, size, RegularPolygonPoints(center, size, 5)) {
    kind = kPentagon;
}

void Pentagon::GrowPentagonSeed(const PMRect& bounds, TileQueue& queue) {
    const GeoPolygon container = BoxPolygon(bounds);
    if (!MeetsContainer(*this, container)) return;
    for (size_t j = 0; j < 5; ++j) {
        // The neighbour across edge j only fixes where the boat goes; it is
        // not a tile of the tiling.
        const double guideAngle = 72.0 * static_cast<double>(j) - 36;
        const auto guide = PlaceTile<Pentagon>(*this, guideAngle, 4, points[j]);
        AcceptNewTile(PlaceTile<Boat>(*this, guideAngle + 180, 2, guide->points[1]), container,
                      queue);
    }
}
