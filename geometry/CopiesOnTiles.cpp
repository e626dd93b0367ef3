/*
 * Lays scaled, turned and moved duplicates of template items onto tiles. LayCopiesOnTiles first
 * has MakeScaledCopy prepare one copy per kind and note its pivot and direction, then PlaceOnTile
 * fits a duplicate to each tile's segment. CanLayCopies should hold for a kind beforehand, and its
 * tiles and segment pointers must be set, as they are used without a test.
 */
#include "geometry/CopiesOnTiles.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "geometry/ItemTransforms.h"
#include "geometry/PathPointPicks.h"
#include "host/ui/Alerts.h"

#include <cmath>
#include <string>

namespace {

PMPoint Anchor(const UIDRef& item, const PathPointIndex& at) {
    return GetPathAnchorPoint(item, at.first, at.second, kTrue);
}

double Distance(const PMPoint& a, const PMPoint& b) {
    return std::hypot(double(b.X() - a.X()), double(b.Y() - a.Y()));
}

// The scaled copy of a kind, with the pivot and the direction every tile's
// copy starts from.
struct ScaledCopy {
    UIDRef item;
    PMPoint pivot;
    double angle = 0;
};

int32 MakeScaledCopy(const CopiesForTileKind& kind, const UIDRef& parent, ScaledCopy& out) {
    if (DuplicateItemInto(kind.source, parent, &out.item) != kSuccess) return 1;
    const double measured =
        Distance(Anchor(out.item, kind.measureFrom), Anchor(out.item, kind.measureTo));
    // An edge measuring 20 with a wanted length of 30 gives a factor of 1.5. CanLayCopies rules
    // out a measured edge near zero, which would make this division meaningless.
    const PMReal factor = kind.length / measured;
    if (ScaleItem(out.item, factor, factor, Anchor(out.item, kind.scaleAbout)) != kSuccess)
        return 1;
    // Read after the scaling, which moves every anchor except the one it scales about.
    out.pivot = Anchor(out.item, kind.pivot);
    out.angle = GetDirectionAngle(out.pivot, Anchor(out.item, kind.toward));
    return 0;
}

int32 PlaceOnTile(const UIDRef& item, const ScaledCopy& copy, const TileSegment& segment) {
    // A copy pointing at 90 degrees and a segment at 30 give a turn of 60. Turning about the pivot
    // leaves the pivot where it was, so the move below can still start from the recorded position.
    const double turn = copy.angle - GetDirectionAngle(segment.start, segment.end);
    if (RotateItem(item, copy.pivot, turn) != kSuccess) return 1;
    return MoveItemFromTo(item, copy.pivot, segment.start) != kSuccess ? 1 : 0;
}

} // namespace

bool CanLayCopies(const CopiesForTileKind& kind) {
    // The anchors must be known to exist before their positions are read for the distances below.
    for (const PathPointIndex& at :
         {kind.measureFrom, kind.measureTo, kind.scaleAbout, kind.pivot, kind.toward})
        if (!PathPointExists(kind.source, at)) return false;
    return Distance(Anchor(kind.source, kind.measureFrom), Anchor(kind.source, kind.measureTo)) >
               1e-8 &&
           Distance(Anchor(kind.source, kind.pivot), Anchor(kind.source, kind.toward)) > 1e-8;
}

bool RefuseTooManyTiles(size_t tiles) {
    if (tiles <= static_cast<size_t>(kMaxTileCopies)) return false;
    const std::string text = "The tiling has " + std::to_string(tiles) + " tiles; at most " +
                             std::to_string(kMaxTileCopies) +
                             " can take copies. Choose a larger size.";
    ShowInfoAlert(PMString(text.c_str(), PMString::kDontTranslateDuringCall));
    return true;
}

int32 LayCopiesOnTiles(const UIDRef& parent, const std::vector<CopiesForTileKind>& kinds,
                       const PMString& title) {
    // A kind without tiles takes no copy: a scaled copy nothing uses would
    // stay on the page as litter.
    std::vector<ScaledCopy> copies(kinds.size());
    int32 total = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        // The skipped entry keeps its invalid item, which is never used because the placing loop
        // has no tile for it either.
        if (kinds[k].tiles->empty()) continue;
        total += static_cast<int32>(kinds[k].tiles->size());
        if (MakeScaledCopy(kinds[k], parent, copies[k]) != 0) return 1;
    }
    RangeProgressBar bar(title, 0, total, kTrue, kTrue);
    int32 position = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const TilePolygons& tiles = *kinds[k].tiles;
        for (size_t i = 0; i < tiles.size(); ++i) {
            bar.SetPosition(position++);
            if (bar.WasCancelled(kTrue)) return 1;
            UIDRef item = copies[k].item;
            // With three tiles, the first two take duplicates and the third takes the scaled copy
            // itself. It has to come last, because the duplicates are made from it while it is
            // still unturned and unmoved.
            if (i + 1 < tiles.size() &&
                DuplicateItemInto(copies[k].item, parent, &item) != kSuccess)
                return 1;
            if (PlaceOnTile(item, copies[k], kinds[k].segment(tiles[i])) != 0) return 1;
        }
    }
    bar.SetPosition(bar.GetMaximum());
    return 0;
}
