#include "geometry/PenroseTilings.h"
#include "geometry/Pentagon.h"
#include "geometry/Star.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The growth places a tile only from a neighbour that meets its container,
// and near the container's edge the neighbour that a place needs can lie
// wholly outside: the tiling would leave gaps along the edge of the box (and
// across a narrow box). So it grows over the box widened by this many tile
// edges, and keeps the tiles that meet the box itself.
constexpr double kGrowthMarginEdges = 5;

PMRect Widened(const PMRect& box, double by) {
    return PMRect(box.Left() - by, box.Top() - by, box.Right() + by, box.Bottom() + by);
}

// Tiles meeting the box lie within a star's width (2.75 edges) of it, and
// no tile is smaller than a thin rhombus (edge² × sin 36°): a bound on the
// tiles of a run, known before it starts.
double MostGrownTiles(const PMRect& box, double edge) {
    const double reach = 2 * 1.3763819204711736 * edge;
    const double smallest = 0.5877852522924731 * edge * edge;
    return (std::fabs(box.Width()) + 2 * reach) * (std::fabs(box.Height()) + 2 * reach) / smallest;
}

// The placed vertices belong to one run: emptied when it starts and however it ends.
struct PlacedVerticesOfOneRun {
    PlacedVerticesOfOneRun() { PlacedVertexSet().Clear(); }
    ~PlacedVerticesOfOneRun() { PlacedVertexSet().Clear(); }
    PlacedVerticesOfOneRun(const PlacedVerticesOfOneRun&) = delete;
    PlacedVerticesOfOneRun& operator=(const PlacedVerticesOfOneRun&) = delete;
};

using Placed = std::vector<std::shared_ptr<PenrosePic>>;

// Two tiles may place the same pentagon (a star at its tip and a boat at
// its notch, say); the tiling holds it once.
bool IsPlacedAgain(const PenrosePic& tile, PointSet& pentagonCentres) {
    if (tile.kind != PenrosePic::kPentagon) return false;
    if (pentagonCentres.Find(tile.center)) return true;
    pentagonCentres.Insert(tile.center);
    return false;
}

// Breadth first: every tile leaves the queue in the order it entered.
bool GrowFromSeed(const std::shared_ptr<PenrosePic>& seed, const PMRect& box, GrowthSeed kind,
                  Placed& placed) {
    TileQueue queue;
    PointSet pentagonCentres;
    if (kind == GrowthSeed::kStar) {
        seed->GrowStarSeed(box, queue);
        placed.push_back(seed);
    } else {
        placed.push_back(seed);
        pentagonCentres.Insert(seed->center);
        seed->GrowPentagonSeed(box, queue);
    }
    while (!queue.empty()) {
        const std::shared_ptr<PenrosePic> tile = queue.front();
        if (!IsPlacedAgain(*tile, pentagonCentres)) {
            placed.push_back(tile);
            // The bound known beforehand keeps a sound run far below this.
            if (placed.size() > kMaxTilingPieces) return false;
            if (kind == GrowthSeed::kStar)
                tile->GrowStarTiling(box, queue);
            else
                tile->GrowPentagonTiling(box, queue);
        }
        queue.pop_front();
    }
    return true;
}

TileList* ListOfKind(int16_t kind, TileList* stars, TileList* pentagons, TileList* boats,
                     TileList* rhombi) {
    switch (kind) {
    case PenrosePic::kStar:
        return stars;
    case PenrosePic::kPentagon:
        return pentagons;
    case PenrosePic::kBoat:
        return boats;
    case PenrosePic::kRhombus:
        return rhombi;
    default:
        return nullptr;
    }
}

TileList GrowSelected(const PMReal& edge, GrowthSeed seed, TileList* stars, TileList* pentagons,
                      TileList* boats, TileList* rhombi) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    return GrowPentagonTilingInBox(box, edge, seed, stars, pentagons, boats, rhombi);
}

} // namespace

TileList GrowPentagonTilingInBox(const PMRect& box, double edge, GrowthSeed seed, TileList* stars,
                                 TileList* pentagons, TileList* boats, TileList* rhombi) {
    if (!CheckTilingRequest(box, edge)) return {};
    const PMRect grown = Widened(box, kGrowthMarginEdges * edge);
    if (MostGrownTiles(grown, edge) > static_cast<double>(kMaxTilingPieces)) {
        RefuseTooManyTiles();
        return {};
    }
    const PMPoint centre = box.GetCenter();
    Placed placed;
    {
        PlacedVerticesOfOneRun run;
        std::shared_ptr<PenrosePic> first;
        if (seed == GrowthSeed::kStar) {
            first = std::make_shared<Star>(centre, edge);
        } else {
            first = std::make_shared<Pentagon>(centre, edge);
            TilingCenter() = centre;
        }
        if (!GrowFromSeed(first, grown, seed, placed)) {
            RefuseTooManyTiles();
            return {};
        }
    }
    const GeoPolygon boxPolygon = BoxPolygon(box);
    TileList result;
    for (const auto& tile : placed) {
        if (!PolygonWithinEither(MakePolygon(tile->points), boxPolygon)) continue;
        if (TileList* list = ListOfKind(tile->kind, stars, pentagons, boats, rhombi))
            list->push_back(tile->points);
        result.push_back(tile->points);
    }
    return result;
}

TileList BuildPenroseFromStar(const PMReal& edge, TileList* stars, TileList* pentagons,
                              TileList* boats, TileList* rhombi) {
    return GrowSelected(edge, GrowthSeed::kStar, stars, pentagons, boats, rhombi);
}

TileList BuildPenroseFromPentagon(const PMReal& edge, TileList* stars, TileList* pentagons,
                                  TileList* boats, TileList* rhombi) {
    return GrowSelected(edge, GrowthSeed::kPentagon, stars, pentagons, boats, rhombi);
}
