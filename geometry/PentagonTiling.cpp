/*
 * Glues the cut pieces of subdivided golden triangles into the pentagon tiling. FileRecordPieces
 * cuts a triangle and files its pieces by tile class under the point where the pieces of one tile
 * meet, and GatherPentagonTiling turns groups of a fitting size into outlines.
 * BuildPentagonTilingInBox does this for the whole seed wheel before it tests against the box, so
 * pieces outside the box can still complete a tile that crosses its edge. The remaining functions
 * hand out the result joined or by class.
 */
#include "geometry/PenroseTilings.h"

#include <cmath>

namespace {

// Six maps, one per tile class; each group of pieces that meet at one point
// (or, for half pentagons, across one cut edge) becomes a tile when its size
// is that class's.
struct PieceMaps {
    PieceMap boatSectors, starSectors, fanSectors, legHalves, baseHalves, rhombusSectors;
};

// The sector counts are full turns: a star has ten of 36°, a rhombus two of 72° and two of 108°,
// and a boat four of 36° and two of 108°.
constexpr size_t kBoatSectors = 6;
constexpr size_t kStarSectors = 10;
constexpr size_t kRhombusSectors = 4;
constexpr size_t kHalves = 2;

PMPoint Midpoint(const PMPoint& p, const PMPoint& q) {
    return {(p.X() + q.X()) * 0.5, (p.Y() + q.Y()) * 0.5};
}

// A half pentagon files under the midpoint of its cut edge, its first and last points.
void FileHalf(PieceMap& map, PointList&& half) {
    // The midpoint is the same whichever end comes first, so both halves find each other: (2, 0)
    // and (4, 2) give (3, 1) either way. It has to be taken before the move empties half.
    const PMPoint key = Midpoint(half.front(), half.back());
    map.Insert(key, std::move(half));
}

// The shared corner is not always the first point: a thin triangle's sector at C has it at index
// 1, and a thick triangle's sector at A at index 3.
void FileSector(PieceMap& map, PointList&& sector, size_t corner) {
    const PMPoint key = sector[corner];
    map.Insert(key, std::move(sector));
}

// Each kind files its pieces in a fixed order that the outline rules rely on.
void FileRecordPieces(const RobinsonTriangle& t, PieceMaps& maps) {
    K2Vector<PointList> p = CutRobinsonTriangle(t);
    // Each piece is moved once and into a different map, so a record adds at most one piece to a
    // map, and pieces reach a group in the order of the records. Kinds 0 and 2 must be thin and 1,
    // 3 and 4 thick, as only a thick cut has p[4].
    switch (t.kind) {
    case 0:
        FileSector(maps.starSectors, std::move(p[1]), 0);
        FileSector(maps.fanSectors, std::move(p[2]), 0);
        FileHalf(maps.legHalves, std::move(p[0]));
        FileSector(maps.rhombusSectors, std::move(p[3]), 1);
        break;
    case 2:
        FileSector(maps.boatSectors, std::move(p[1]), 0);
        FileHalf(maps.legHalves, std::move(p[0]));
        FileSector(maps.fanSectors, std::move(p[2]), 0);
        FileSector(maps.rhombusSectors, std::move(p[3]), 1);
        break;
    case 4:
        FileSector(maps.boatSectors, std::move(p[4]), 0);
        FileHalf(maps.baseHalves, std::move(p[1]));
        FileHalf(maps.legHalves, std::move(p[3]));
        FileSector(maps.fanSectors, std::move(p[0]), 0);
        FileSector(maps.rhombusSectors, std::move(p[2]), 3);
        break;
    case 3:
        FileSector(maps.boatSectors, std::move(p[2]), 3);
        FileSector(maps.starSectors, std::move(p[4]), 0);
        FileHalf(maps.legHalves, std::move(p[3]));
        FileHalf(maps.baseHalves, std::move(p[1]));
        FileSector(maps.fanSectors, std::move(p[0]), 0);
        break;
    case 1:
        FileSector(maps.starSectors, std::move(p[4]), 0);
        FileSector(maps.fanSectors, std::move(p[0]), 0);
        FileSector(maps.rhombusSectors, std::move(p[2]), 3);
        FileHalf(maps.legHalves, std::move(p[3]));
        FileHalf(maps.baseHalves, std::move(p[1]));
        break;
    default:
        break;
    }
}

// Takes points by position without sorting, so it needs six sectors in the order the records
// deliver them; another order would join the wrong corners.
PointList BoatOutline(const std::vector<PointList>& g) {
    return {g[0][1], g[0][0], g[1][1], g[2][2], g[5][1], g[3][0], g[3][1]};
}

// Twenty points: every point shared by two neighbouring sectors comes twice.
PointList StarOutline(std::vector<PointList> g) {
    // The group is a copy, so the map keeps its order. Directions start at each piece's first
    // point, which is the common centre because star sectors are all filed with corner 0.
    SortPiecesByAngle(g.begin(), g.end());
    PointList outline;
    outline.reserve(20);
    for (const PointList& piece : g) {
        outline.push_back(piece[1]);
        outline.push_back(piece[2]);
    }
    return outline;
}

double Distance(const PMPoint& p, const PMPoint& q) {
    return std::hypot(q.X() - p.X(), q.Y() - p.Y());
}

PointList WithoutRepeatedPoints(const PointList& points) {
    PointList kept;
    // Keeps the last of each run of equal neighbours: A, A, B gives A, B. Comparing i + 1 with the
    // size also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (!PointEqual(points[i], points[i + 1])) kept.push_back(points[i]);
    if (!points.empty() && (kept.empty() || !PointEqual(points.back(), kept.back())))
        kept.push_back(points.back());
    // The sort by angle may put one point at both ends (at −π and at π).
    if (kept.size() > 1 && PointEqual(kept.front(), kept.back())) kept.pop_back();
    return kept;
}

// The sectors around a pentagon's centre: each gives its outer corners.
PointList FanOutline(std::vector<PointList> g, const PMPoint& key) {
    SortPiecesByAngle(g.begin(), g.end());
    PointList taken;
    for (const PointList& piece : g) {
        const double d2 = Distance(piece[1], piece[0]);
        const double d3 = Distance(piece[2], piece[0]);
        // At equal distances both points are pentagon corners. Otherwise the nearer one is the
        // middle of an edge and is dropped: in a thick triangle with legs of 1, BP is 0.382 and BS
        // 0.309, so P stays.
        if (std::fabs(d2 - d3) < kPointTolerance) {
            taken.push_back(piece[1]);
            taken.push_back(piece[2]);
        } else {
            taken.push_back(d2 > d3 ? piece[1] : piece[2]);
        }
    }
    SortPointsByAngle(taken.begin(), taken.end(), key);
    return WithoutRepeatedPoints(taken);
}

// A half starts at the pentagon's tip and ends at the middle of the opposite edge. The tip is
// taken once and the middles are left out, which gives 1 + 2 + 2 = 5 corners.
PointList TwoHalvesOutline(const std::vector<PointList>& g) {
    return {g[0][0], g[0][1], g[0][2], g[1][2], g[1][1]};
}

// Positions 1 and 3 must hold thick pieces, whose second point is an outer corner; in a thin
// sector it is the shared centre.
PointList RhombusOutline(const std::vector<PointList>& g) {
    return {g[0][0], g[1][1], g[1][0], g[3][1]};
}

void GatherGroups(const PieceMap& map, size_t size, TileList& out,
                  PointList (*outline)(const std::vector<PointList>&)) {
    // Groups of any other size, such as tiles left incomplete at the rim of the wheel, are skipped
    // silently.
    for (const auto& group : map.Groups())
        if (group.values.size() == size) out.push_back(outline(group.values));
}

void KeepTiles(TileList& gathered, const TilingPlan& plan, const GeoPolygon& box, TileList& out) {
    KeepTilesInBox(gathered, plan, box, nullptr, out);
}

} // namespace

K2Vector<PointList> CutRobinsonTriangle(const RobinsonTriangle& t) {
    // The record's second base corner is the cut's second argument.
    return IsThinTriangle(t) ? SplitThinTriangle(t.a, t.c, t.b) : SplitThickTriangle(t.a, t.c, t.b);
}

PentagonTiles GatherPentagonTiling(const K2Vector<RobinsonTriangle>& records) {
    PieceMaps maps;
    // About one group per record in each map: no rehashing while filing.
    for (PieceMap* map : {&maps.boatSectors, &maps.starSectors, &maps.fanSectors, &maps.legHalves,
                          &maps.baseHalves, &maps.rhombusSectors})
        map->Reserve(records.size() / 2);
    for (const RobinsonTriangle& t : records)
        FileRecordPieces(t, maps);
    PentagonTiles tiles;
    GatherGroups(maps.boatSectors, kBoatSectors, tiles.boats, BoatOutline);
    for (const auto& group : maps.starSectors.Groups())
        if (group.values.size() == kStarSectors) tiles.stars.push_back(StarOutline(group.values));
    // Fan sectors measure 72° in thin triangles and 36° in thick ones, so a full turn has no
    // single count: five thin, or four thin and two thick, both make 360°. Groups of 2 or 4 fall
    // short of a turn.
    for (const auto& group : maps.fanSectors.Groups())
        if (group.values.size() != 2 && group.values.size() != 4)
            tiles.fanPentagons.push_back(FanOutline(group.values, group.key));
    GatherGroups(maps.legHalves, kHalves, tiles.legPentagons, TwoHalvesOutline);
    GatherGroups(maps.baseHalves, kHalves, tiles.basePentagons, TwoHalvesOutline);
    GatherGroups(maps.rhombusSectors, kRhombusSectors, tiles.rhombuses, RhombusOutline);
    return tiles;
}

bool BuildPentagonTilingInBox(const PMRect& box, double edge, PassParity parity,
                              PentagonTiles& out) {
    const int firstPasses = parity == PassParity::kEven ? 2 : 1;
    const auto plan = PlanTiling(
        box, edge, [parity](double rho) { return PentagonStartEdge(rho, parity); }, firstPasses, 5);
    if (!plan) return false;
    PentagonTiles tiles = GatherPentagonTiling(SubdividedSeedWheel(plan->seedBox, plan->passes));
    const GeoPolygon boxPolygon = BoxPolygon(box);
    KeepTiles(tiles.stars, *plan, boxPolygon, out.stars);
    KeepTiles(tiles.fanPentagons, *plan, boxPolygon, out.fanPentagons);
    KeepTiles(tiles.legPentagons, *plan, boxPolygon, out.legPentagons);
    KeepTiles(tiles.basePentagons, *plan, boxPolygon, out.basePentagons);
    KeepTiles(tiles.boats, *plan, boxPolygon, out.boats);
    KeepTiles(tiles.rhombuses, *plan, boxPolygon, out.rhombuses);
    return true;
}

TileList JoinPentagonTiles(const PentagonTiles& tiles) {
    TileList all;
    for (const TileList* list : {&tiles.rhombuses, &tiles.fanPentagons, &tiles.legPentagons,
                                 &tiles.basePentagons, &tiles.boats, &tiles.stars})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

namespace {
TileList BuildPentagonTilingList(double edge, PassParity parity) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    PentagonTiles tiles;
    if (!BuildPentagonTilingInBox(box, edge, parity, tiles)) return {};
    return JoinPentagonTiles(tiles);
}
} // namespace

TileList BuildPenroseP1FromTriangles(const double& edge) {
    return BuildPentagonTilingList(edge, PassParity::kOdd);
}

TileList BuildPenroseP1FromTrianglesEven(const double& edge) {
    return BuildPentagonTilingList(edge, PassParity::kEven);
}

// Any nonzero evenPasses means even. With nothing selected or a refused plan the lists stay as
// they were, so a caller that passes empty lists sees them still empty, which is what the drawing
// command tests.
void BuildPenroseP1ByTileClass(int32 evenPasses, const double& edge, TileList& stars,
                               TileList& fanPentagons, TileList& legPentagons,
                               TileList& basePentagons, TileList& boats, TileList& rhombuses) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return;
    PentagonTiles tiles;
    if (!BuildPentagonTilingInBox(box, edge, evenPasses ? PassParity::kEven : PassParity::kOdd,
                                  tiles))
        return;
    // Outlines are moved because tiles ends with this call; what a list already held stays in
    // front.
    const auto append = [](TileList& to, TileList& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    };
    append(stars, tiles.stars);
    append(fanPentagons, tiles.fanPentagons);
    append(legPentagons, tiles.legPentagons);
    append(basePentagons, tiles.basePentagons);
    append(boats, tiles.boats);
    append(rhombuses, tiles.rhombuses);
}
