#pragma once
// What the growth steps of the Penrose tiles share: placing a tile against a
// point, the container test and accepting a tile into the queue.

#include "geometry/PenrosePic.h"
#include "geometry/PolygonTests.h"

#include <memory>

// A new tile of class T with the parent's centre and size, turned by `angle`
// and moved so that its vertex `anchor` lies on `target`.
template <class T>
std::shared_ptr<T> PlaceTile(const PenrosePic& parent, double angle, size_t anchor,
                             const PMPoint& target) {
    auto tile = std::make_shared<T>(parent.center, parent.size);
    tile->Rotate(angle);
    const PMPoint& at = tile->points[anchor];
    tile->MoveBy(PMPoint(target.X() - at.X(), target.Y() - at.Y()));
    return tile;
}

bool MeetsContainer(const PenrosePic& tile, const GeoPolygon& container);
// Appends a pentagon that meets the container; true when appended.
bool AcceptPentagon(const std::shared_ptr<PenrosePic>& tile, const GeoPolygon& container,
                    TileQueue& queue);
// Appends a star, boat or rhombus that meets the container and is new, and
// records its vertices; true when appended.
bool AcceptNewTile(const std::shared_ptr<PenrosePic>& tile, const GeoPolygon& container,
                   TileQueue& queue);
void RecordVertices(const PenrosePic& tile);
// The angle less 360 once when it has reached a full turn.
double WrapOnce(double angle);
