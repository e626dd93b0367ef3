/*
 * Decides which grown tiles enter the queue. Pentagons need only meet the container, while other
 * tiles must also be new and then leave their vertices in the shared placed set.
 */
#include "geometry/TileGrowth.h"

bool MeetsContainer(const PenrosePic& tile, const GeoPolygon& container) {
    return PolygonWithinEither(MakePolygon(tile.points), container);
}

bool AcceptPentagon(const std::shared_ptr<PenrosePic>& tile, const GeoPolygon& container,
                    TileQueue& queue) {
    if (!MeetsContainer(*tile, container)) return false;
    queue.push_back(tile);
    return true;
}

void RecordVertices(const PenrosePic& tile) {
    PointSet& placed = PlacedVertexSet();
    for (const PMPoint& p : tile.points)
        placed.Insert(p);
}

bool AcceptNewTile(const std::shared_ptr<PenrosePic>& tile, const GeoPolygon& container,
                   TileQueue& queue) {
    if (!MeetsContainer(*tile, container) || !IsNewTile(*tile)) return false;
    RecordVertices(*tile);
    queue.push_back(tile);
    return true;
}

double WrapOnce(double angle) {
    // Subtracts a single turn: 400 becomes 40, but 760 becomes 400.
    return angle >= 359.99999999 ? angle - 360 : angle;
}
