#pragma once
// What every subdivision tiling decides before it builds anything: the box it
// covers, the number of subdivision passes that bring the tile edge down to
// the requested length, and the factor that then scales the edge exactly to
// that length. A request that cannot give a tiling (no box, no edge, or more
// work than the set limit) is refused here with an alert, before any triangle
// is made.

#include "geometry/PentagonPieces.h"
#include "geometry/PolygonTests.h"
#include "host/base/PMRect.h"

#include <cstdint>
#include <functional>
#include <optional>

// The most pieces a tiling may cut: about a hundred megabytes of outlines.
constexpr uint64_t kMaxTilingPieces = 1000000;

// Edges and box coordinates beyond this (about 3.5 km) lie outside any
// pasteboard; polygon relations lose their precision there.
constexpr double kMaxTilingCoordinate = 1e7;

// Tiles cut by the seed decagon's rim are incomplete and dropped, so the
// decagon reaches this many tile edges beyond the box: more than the widest
// tile (a star of the pentagon tiling), which then never meets the box unless
// it is whole.
constexpr double kSeedMarginTiles = 5;

struct TilingPlan {
    PMRect box;
    PMRect seedBox; // the box with the margin: the decagon is drawn around it
    PMPoint centre;
    int passes = 0;
    double edge = 0;  // the tile edge after the passes, before scaling
    double scale = 1; // requested edge ÷ edge
};

// Parity of the pass count: odd builders start at one pass, even ones at two.
enum class PassParity { kOdd, kEven };

// The first selected page item's bounding box on the pasteboard; false when
// nothing is selected. An item without geometry gives the zero box.
bool GetSelectedTilingBox(PMRect& box);

// A finite edge above the tolerance and a box with a size on the pasteboard;
// otherwise false after an alert that says what to change.
bool CheckTilingRequest(const PMRect& box, double size);
// The alert of a request whose tiling would exceed kMaxTilingPieces.
void RefuseTooManyTiles();

// `startEdge` gives the tile edge after `firstPasses` passes from the seed
// radius (the decagon around the seed box); every two further passes divide it by φ twice.
// `piecesPerRecord` weighs a triangle by what the builder cuts it into.
[[nodiscard]] std::optional<TilingPlan> PlanTiling(const PMRect& box, double size,
                                                   const std::function<double(double)>& startEdge,
                                                   int firstPasses, uint64_t piecesPerRecord);

// Edges after one pass (kites, darts and rhombuses) or two.
double KiteStartEdge(double rho, PassParity parity);
// The pentagon tiling's edge after one pass, or after two.
double PentagonStartEdge(double rho, PassParity parity);

GeoPolygon BoxPolygon(const PMRect& box);
// Scales the tile about the centre by the plan's factor; true when it then meets the box.
bool ScaleAndTestTile(PointList& tile, const TilingPlan& plan, const GeoPolygon& box);
// Scales every gathered tile and moves those that meet the box to the result,
// copying them to `list` when it is given.
void KeepTilesInBox(K2Vector<PointList>& gathered, const TilingPlan& plan, const GeoPolygon& box,
                    K2Vector<PointList>* list, K2Vector<PointList>& result);
