/*
 * Cuts the triangles of a subdivided seed wheel into smaller pieces and keeps those that meet a
 * box. The two builders with separate list pointers differ only in the parity of the pass count,
 * and both take their box from the selection. The work then runs in one order: plan, subdivide,
 * cut, scale, test, sort into lists. With nothing selected or the plan refused, the result is
 * empty and the lists stay untouched.
 */
#include "geometry/PenroseTilings.h"

namespace {

TileList BuildTrianglePieces(double edge, PassParity parity, const PieceLists& lists) {
    PMRect box;
    if (!GetSelectedTilingBox(box)) return {};
    return BuildTrianglePiecesInBox(box, edge, parity, lists);
}

} // namespace

TileList BuildTrianglePiecesInBox(const PMRect& box, double edge, PassParity parity,
                                  const PieceLists& lists) {
    const int firstPasses = parity == PassParity::kEven ? 2 : 1;
    // The weight 5 matches the longer set of lists, the five for a thick triangle, so the estimate
    // covers either kind.
    const auto plan = PlanTiling(
        box, edge, [parity](double rho) { return PentagonStartEdge(rho, parity); }, firstPasses, 5);
    if (!plan) return {};
    const GeoPolygon boxPolygon = BoxPolygon(box);
    TileList result;
    for (const RobinsonTriangle& t : SubdividedSeedWheel(plan->seedBox, plan->passes)) {
        K2Vector<PointList> pieces = CutRobinsonTriangle(t);
        // A piece's index in the cut chooses its list, so the order of the pointers must match the
        // order in which the triangle is cut.
        TileList* const* byPosition = IsThinTriangle(t) ? lists.thin : lists.thick;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!ScaleAndTestTile(pieces[i], *plan, boxPolygon)) continue;
            // The copy has to come before the move below, which empties the piece.
            if (byPosition[i]) byPosition[i]->push_back(pieces[i]);
            result.push_back(std::move(pieces[i]));
        }
    }
    return result;
}

TileList BuildPenroseTrianglePieces(const double& edge, TileList* thin1, TileList* thin2,
                                    TileList* thin3, TileList* thin4, TileList* thick1,
                                    TileList* thick2, TileList* thick3, TileList* thick4,
                                    TileList* thick5) {
    const PieceLists lists{{thin1, thin2, thin3, thin4}, {thick1, thick2, thick3, thick4, thick5}};
    return BuildTrianglePieces(edge, PassParity::kOdd, lists);
}

TileList BuildPenroseTrianglePiecesEven(const double& edge, TileList* thin1, TileList* thin2,
                                        TileList* thin3, TileList* thin4, TileList* thick1,
                                        TileList* thick2, TileList* thick3, TileList* thick4,
                                        TileList* thick5) {
    const PieceLists lists{{thin1, thin2, thin3, thin4}, {thick1, thick2, thick3, thick4, thick5}};
    return BuildTrianglePieces(edge, PassParity::kEven, lists);
}
