/*
 * Joins the triangles of a subdivided seed wheel into Penrose kites and darts and keeps those that
 * pass the box filter. Triangles are grouped by key in two maps, full groups become outlines, and
 * the outlines are then tested against the box. The parity fixed by the two public wrappers sets
 * both the start edge and the first pass count. The wrappers take their box from the selection and
 * return an empty list when there is none.
 */
#include "geometry/PenroseTilings.h"

namespace {

// A kite is four triangles around a point on its axis, a dart two thick
// triangles meeting at its reflex corner.
constexpr size_t kKiteTriangles = 4;
constexpr size_t kDartTriangles = 2;

void AppendNewPoint(PointList& outline, const PMPoint& p) {
    for (const PMPoint& q : outline)
        if (PointEqual(p, q)) return;
    outline.push_back(p);
}

PointList KiteOutline(const std::vector<RobinsonTriangle>& group) {
    PointList outline;
    outline.reserve(4);
    for (const RobinsonTriangle& t : group) {
        AppendNewPoint(outline, IsThinTriangle(t) ? t.a : t.b);
        AppendNewPoint(outline, t.c);
    }
    // Corners arrive in the order first met, say P, Q, R, S; the swap makes that P, Q, S, R, so
    // that the list runs round the kite. KiteAxis depends on this order, reading positions 3 and
    // 1.
    if (outline.size() == 4) std::swap(outline[2], outline[3]);
    return outline;
}

PointList DartOutline(const std::vector<RobinsonTriangle>& group) {
    return {group[0].a, group[0].c, group[1].b, group[1].c};
}

TileList BuildKiteDartTiling(double size, PassParity parity, TileList* kites, TileList* darts) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    return BuildKiteDartTilingInBox(box, size, parity, kites, darts);
}

} // namespace

KiteDartTiles GatherKitesAndDarts(const K2Vector<RobinsonTriangle>& records) {
    TriangleMap kiteTriangles, dartTriangles;
    kiteTriangles.Reserve(records.size() / 2);
    dartTriangles.Reserve(records.size() / 4);
    for (const RobinsonTriangle& t : records) {
        // Kind 3 goes to the darts and kinds 0, 1, 2 and 4 to the kites; a record of another kind
        // is dropped.
        if (t.kind == 3)
            dartTriangles.Insert(t.key, t);
        else if (t.kind >= 0 && t.kind <= 4)
            kiteTriangles.Insert(t.key, t);
    }
    KiteDartTiles tiles;
    for (const auto& group : kiteTriangles.Groups())
        if (group.values.size() == kKiteTriangles) {
            PointList kite = KiteOutline(group.values);
            if (kite.size() == 4) tiles.kites.push_back(std::move(kite));
        }
    // The count test also keeps DartOutline's fixed indices 0 and 1 in range.
    for (const auto& group : dartTriangles.Groups())
        if (group.values.size() == kDartTriangles) tiles.darts.push_back(DartOutline(group.values));
    return tiles;
}

TileList BuildKiteDartTilingInBox(const PMRect& box, double size, PassParity parity,
                                  TileList* kites, TileList* darts) {
    const int firstPasses = parity == PassParity::kEven ? 2 : 1;
    const auto plan = PlanTiling(
        box, size, [parity](double rho) { return KiteStartEdge(rho, parity); }, firstPasses, 1);
    if (!plan) return {};
    // Tiles are assembled before the box filter, so that one crossing the box's edge is not judged
    // by its separate triangles.
    KiteDartTiles tiles = GatherKitesAndDarts(SubdividedSeedWheel(plan->seedBox, plan->passes));
    const GeoPolygon boxPolygon = BoxPolygon(box);
    TileList result;
    KeepTilesInBox(tiles.kites, *plan, boxPolygon, kites, result);
    KeepTilesInBox(tiles.darts, *plan, boxPolygon, darts, result);
    return result;
}

TileList BuildPenroseP2FromTrianglesEven(const PMReal& size, TileList* kites, TileList* darts) {
    return BuildKiteDartTiling(size, PassParity::kEven, kites, darts);
}

TileList BuildPenroseP2FromTriangles(const PMReal& size, TileList* kites, TileList* darts) {
    return BuildKiteDartTiling(size, PassParity::kOdd, kites, darts);
}
