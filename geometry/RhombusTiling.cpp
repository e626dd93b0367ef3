/*
 * Covers a box with rhombuses made by joining subdivided triangles in pairs across their common
 * base. The plan fixes the seed box and the number of passes, the subdivided wheel supplies the
 * triangles, and the joined tiles are scaled and kept where they meet the box.
 */
#include "geometry/PenroseTilings.h"

namespace {

// The two halves of a rhombus share their base, so both file under its midpoint.
PMPoint BaseMidpoint(const RobinsonTriangle& t) {
    return {(t.b.X() + t.c.X()) * 0.5, (t.b.Y() + t.c.Y()) * 0.5};
}

void GatherPairs(const TriangleMap& halves, TileList& out) {
    for (const auto& group : halves.Groups()) {
        // A triangle at the rim of the wheel may have no partner; it gives no tile.
        if (group.values.size() != 2) continue;
        const RobinsonTriangle& t1 = group.values[0];
        const RobinsonTriangle& t2 = group.values[1];
        // Goes round as apex, base corner, opposite apex, other base corner. This relies on both
        // halves listing their base corners in the same order, so that t2.c is the corner t1 calls
        // c.
        out.push_back({t1.a, t1.b, t2.a, t2.c});
    }
}

TileList BuildRhombusTiling(double size, PassParity parity, TileList* thin, TileList* thick) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    return BuildRhombusTilingInBox(box, size, parity, thin, thick);
}

} // namespace

RhombusTiles GatherRhombuses(const K2Vector<RobinsonTriangle>& records) {
    TriangleMap thinHalves, thickHalves;
    thinHalves.Reserve(records.size() / 2);
    thickHalves.Reserve(records.size() / 2);
    for (const RobinsonTriangle& t : records)
        (IsThinTriangle(t) ? thinHalves : thickHalves).Insert(BaseMidpoint(t), t);
    RhombusTiles tiles;
    GatherPairs(thinHalves, tiles.thin);
    GatherPairs(thickHalves, tiles.thick);
    return tiles;
}

TileList BuildRhombusTilingInBox(const PMRect& box, double size, PassParity parity, TileList* thin,
                                 TileList* thick) {
    // The plan adds passes two at a time, so the first count settles the parity for good.
    const int firstPasses = parity == PassParity::kEven ? 2 : 1;
    const auto plan = PlanTiling(
        box, size, [parity](double rho) { return KiteStartEdge(rho, parity); }, firstPasses, 1);
    if (!plan) return {};
    RhombusTiles tiles = GatherRhombuses(SubdividedSeedWheel(plan->seedBox, plan->passes));
    const GeoPolygon boxPolygon = BoxPolygon(box);
    TileList result;
    // Thin tiles go first, so the result holds them all ahead of the thick ones.
    KeepTilesInBox(tiles.thin, *plan, boxPolygon, thin, result);
    KeepTilesInBox(tiles.thick, *plan, boxPolygon, thick, result);
    return result;
}

TileList BuildPenroseP3FromTrianglesEven(const PMReal& size, TileList* thin, TileList* thick) {
    return BuildRhombusTiling(size, PassParity::kEven, thin, thick);
}

TileList BuildPenroseP3FromTriangles(const PMReal& size, TileList* thin, TileList* thick) {
    return BuildRhombusTiling(size, PassParity::kOdd, thin, thick);
}
