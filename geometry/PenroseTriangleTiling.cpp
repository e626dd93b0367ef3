/*
 * Gives the half-rhomb triangles as tiles, without gluing them into larger shapes. The two
 * selection-based builders differ only in parity and meet in BuildPenroseTrianglesInBox. That
 * function plans the passes, subdivides the seed wheel, sorts the triangles into acute and obtuse
 * ones and passes both through KeepTilesInBox.
 */
#include "geometry/PenroseTilings.h"

namespace {

TileList BuildTriangleTiling(double size, PassParity parity, TileList* acute, TileList* obtuse) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    return BuildPenroseTrianglesInBox(box, size, parity, acute, obtuse);
}

} // namespace

TileList BuildPenroseTrianglesInBox(const PMRect& box, double size, PassParity parity,
                                    TileList* acute, TileList* obtuse) {
    const int firstPasses = parity == PassParity::kEven ? 2 : 1;
    // The legs of the triangles are the rhomb edges, measured as the rhombus tiling measures them.
    const auto plan = PlanTiling(
        box, size, [parity](double rho) { return KiteStartEdge(rho, parity); }, firstPasses, 1);
    if (!plan) return {};
    TileList acuteTiles, obtuseTiles;
    for (const RobinsonTriangle& t : SubdividedSeedWheel(plan->seedBox, plan->passes))
        (IsThinTriangle(t) ? acuteTiles : obtuseTiles).push_back({t.a, t.b, t.c});
    const GeoPolygon boxPolygon = BoxPolygon(box);
    TileList result;
    // Both calls add to result, so the acute triangles come before the obtuse ones; the list for
    // either kind may be null.
    KeepTilesInBox(acuteTiles, *plan, boxPolygon, acute, result);
    KeepTilesInBox(obtuseTiles, *plan, boxPolygon, obtuse, result);
    return result;
}

TileList BuildPenroseTrianglesEven(const PMReal& size, TileList* acute, TileList* obtuse) {
    return BuildTriangleTiling(size, PassParity::kEven, acute, obtuse);
}

TileList BuildPenroseTrianglesOdd(const PMReal& size, TileList* acute, TileList* obtuse) {
    return BuildTriangleTiling(size, PassParity::kOdd, acute, obtuse);
}
