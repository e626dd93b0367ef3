#pragma once
// Penrose tilings built by golden-triangle subdivision over the first
// selected page item's box: kites and darts, thin and thick rhombuses, the
// pentagon tiling (pentagons, stars, boats, rhombuses) and its cut pieces.
// Every builder returns the outlines of the tiles that meet the box, scaled so
// that the tile edge (a kite's or dart's short edge) is the requested length,
// in pasteboard coordinates; the optional lists receive them by kind. Nothing
// selected gives nothing; a request that cannot give a tiling gives nothing
// after an alert. The builders change nothing in the document.
//
// The *InBox forms take the box directly; the gather functions give the tiles
// of a subdivided seed wheel before scaling and the box test.

#include "geometry/PentagonPieces.h"
#include "geometry/RobinsonTriangle.h"
#include "geometry/TilingPlan.h"

using TileList = K2Vector<PointList>;

// Kites and darts.
struct KiteDartTiles {
    TileList kites, darts;
};
KiteDartTiles GatherKitesAndDarts(const K2Vector<RobinsonTriangle>& records);
TileList BuildKiteDartTilingInBox(const PMRect& box, double size, PassParity parity,
                                  TileList* kites, TileList* darts);
TileList BuildPenroseP2FromTrianglesEven(const PMReal& size, TileList* kites, TileList* darts);
TileList BuildPenroseP2FromTriangles(const PMReal& size, TileList* kites, TileList* darts);

// Thin and thick rhombuses.
struct RhombusTiles {
    TileList thin, thick;
};
RhombusTiles GatherRhombuses(const K2Vector<RobinsonTriangle>& records);
TileList BuildRhombusTilingInBox(const PMRect& box, double size, PassParity parity, TileList* thin,
                                 TileList* thick);
TileList BuildPenroseP3FromTrianglesEven(const PMReal& size, TileList* thin, TileList* thick);
TileList BuildPenroseP3FromTriangles(const PMReal& size, TileList* thin, TileList* thick);

// The pentagon tiling, by tile class. Fan pentagons gather around a vertex
// of the triangle tiling; leg and base pentagons are two halves meeting
// across a triangle's leg or a thick triangle's base.
struct PentagonTiles {
    TileList stars, fanPentagons, legPentagons, basePentagons, boats, rhombuses;
};
PentagonTiles GatherPentagonTiling(const K2Vector<RobinsonTriangle>& records);
// Appends the kept tiles to `out`'s lists; false when the request was refused.
bool BuildPentagonTilingInBox(const PMRect& box, double edge, PassParity parity,
                              PentagonTiles& out);
// Rhombuses, pentagons (fans first), boats, stars.
TileList JoinPentagonTiles(const PentagonTiles& tiles);
TileList BuildPenroseP1FromTriangles(const double& edge);
TileList BuildPenroseP1FromTrianglesEven(const double& edge);
void BuildPenroseP1ByTileClass(int32 evenPasses, const double& edge, TileList& stars,
                               TileList& fanPentagons, TileList& legPentagons,
                               TileList& basePentagons, TileList& boats, TileList& rhombuses);

// The cut pieces themselves: the lists take thin pieces 1 to 4, then thick
// pieces 1 to 5, each may be null.
struct PieceLists {
    TileList* thin[4] = {};
    TileList* thick[5] = {};
};
TileList BuildTrianglePiecesInBox(const PMRect& box, double edge, PassParity parity,
                                  const PieceLists& lists);
TileList BuildPenroseTrianglePieces(const double& edge, TileList* thin1, TileList* thin2,
                                    TileList* thin3, TileList* thin4, TileList* thick1,
                                    TileList* thick2, TileList* thick3, TileList* thick4,
                                    TileList* thick5);
TileList BuildPenroseTrianglePiecesEven(const double& edge, TileList* thin1, TileList* thin2,
                                        TileList* thin3, TileList* thin4, TileList* thick1,
                                        TileList* thick2, TileList* thick3, TileList* thick4,
                                        TileList* thick5);
// The pieces a record is cut into: four for thin triangles, five for thick.
K2Vector<PointList> CutRobinsonTriangle(const RobinsonTriangle& t);

// The half-rhomb triangles themselves: acute halves of thin rhombs, obtuse
// halves of thick ones; the size is the rhomb edge.
TileList BuildPenroseTrianglesInBox(const PMRect& box, double size, PassParity parity,
                                    TileList* acute, TileList* obtuse);
TileList BuildPenroseTrianglesEven(const PMReal& size, TileList* acute, TileList* obtuse);
TileList BuildPenroseTrianglesOdd(const PMReal& size, TileList* acute, TileList* obtuse);

// The pentagon tiling grown tile by tile from a seed on the box centre, out
// to every tile that meets the box: stars, pentagons, boats and thin
// rhombuses of one edge. The lists (each may be null) receive the outlines
// by class; the result holds them all, the seed first, then in the order
// the growth placed them. An edge or box that cannot give a tiling, or
// would give too many tiles, gives nothing after an alert.
enum class GrowthSeed { kStar, kPentagon };
TileList GrowPentagonTilingInBox(const PMRect& box, double edge, GrowthSeed seed, TileList* stars,
                                 TileList* pentagons, TileList* boats, TileList* rhombi);
TileList BuildPenroseFromStar(const PMReal& edge, TileList* stars, TileList* pentagons,
                              TileList* boats, TileList* rhombi);
TileList BuildPenroseFromPentagon(const PMReal& edge, TileList* stars, TileList* pentagons,
                                  TileList* boats, TileList* rhombi);
