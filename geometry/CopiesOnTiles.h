#pragma once
// Laying copies of a template item onto the tiles of a tiling: one copy per
// tile, scaled so that a measured edge of the item gets the tile's length,
// turned about a pivot anchor so that the item's direction from the pivot to
// a second anchor runs along a segment of the tile, and moved so that the
// pivot sits on the segment's start. Angles and lengths come from the item's
// anchors as they are now, so an item the user has turned or resized is laid
// exactly as well.

#include "geometry/PathPointPicks.h"
#include "host/base/PMString.h"

#include <vector>

using TilePolygon = K2Vector<PMPoint>;
using TilePolygons = K2Vector<TilePolygon>;

// More copies than this take minutes to make and make a page nobody can edit.
constexpr int32 kMaxTileCopies = 5000;

struct TileSegment {
    PMPoint start, end;
};

// One kind of tile and the item whose copies it takes.
struct CopiesForTileKind {
    UIDRef source;
    PathPointIndex measureFrom, measureTo; // the edge that is scaled to `length`
    PMReal length = 0;
    PathPointIndex scaleAbout; // the anchor the scaling keeps in place
    PathPointIndex pivot, toward;
    const TilePolygons* tiles = nullptr;
    TileSegment (*segment)(const TilePolygon& tile) = nullptr;
};

// Whether the source has the anchors and a measured edge longer than 1e-8.
bool CanLayCopies(const CopiesForTileKind& kind);

// The alert for a tiling of more than kMaxTileCopies tiles; true when it was shown.
bool RefuseTooManyTiles(size_t tiles);

// Makes one scaled copy per kind that has tiles, then places a duplicate of it
// on every tile of the kind but the last, which takes the scaled copy itself,
// under a cancellable progress bar of that title that counts every tile.
// 0 when done; 1 when a command failed or the user cancelled (the caller's
// sequence then rolls back every copy).
[[nodiscard]] int32 LayCopiesOnTiles(const UIDRef& parent,
                                     const std::vector<CopiesForTileKind>& kinds,
                                     const PMString& title);
