/*
 * Turns a box and an edge length into a tiling plan, and later fits the gathered tiles to it.
 * Planning refuses unusable input with an alert, then adds subdivision passes until the tile edge
 * is no longer than requested. The remaining difference becomes a scale about the box centre,
 * applied to each tile before it is tested against the box.
 */
#include "geometry/TilingPlan.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "geometry/RobinsonTriangle.h"
#include "host/base/PMString.h"
#include "host/model/LayoutInterfaces.h"

#include <cmath>

namespace {

constexpr double kSizeTolerance = 1e-8;

bool IsFiniteBox(const PMRect& box) {
    // Finite edges can still lie so far apart that the width or height overflows, so both are
    // tested too.
    return std::isfinite(box.Left()) && std::isfinite(box.Top()) && std::isfinite(box.Right()) &&
           std::isfinite(box.Bottom()) && std::isfinite(box.Width()) && std::isfinite(box.Height());
}

bool IsOnThePasteboard(const PMRect& box) {
    for (double v : {box.Left(), box.Top(), box.Right(), box.Bottom()})
        if (std::fabs(v) > kMaxTilingCoordinate) return false;
    return true;
}

void Refuse(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

} // namespace

bool GetSelectedTilingBox(PMRect& box) {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (items.IsEmpty()) return false;
    // Only the first selected item counts; with no selection the box is left untouched.
    box = GetItemBounds(items.GetRef(0), 0);
    return true;
}

bool CheckTilingRequest(const PMRect& box, double size) {
    if (!std::isfinite(size) || size <= kSizeTolerance) {
        Refuse("Enter an edge length greater than 0.");
        return false;
    }
    if (size > kMaxTilingCoordinate) {
        Refuse("Enter an edge length of at most 10000000 pt.");
        return false;
    }
    // One side may be zero, so a straight line can still be covered.
    if (!IsFiniteBox(box) || (box.Width() == 0 && box.Height() == 0)) {
        Refuse("The selected item has no size to cover with tiles.");
        return false;
    }
    if (!IsOnThePasteboard(box)) {
        Refuse("The selected item lies too far out on the pasteboard to cover with tiles.");
        return false;
    }
    return true;
}

void RefuseTooManyTiles() {
    Refuse("The edge length is too small for the selected item: the tiling would need "
           "too many tiles. Enter a larger edge length.");
}

std::optional<TilingPlan> PlanTiling(const PMRect& box, double size,
                                     const std::function<double(double)>& startEdge,
                                     int firstPasses, uint64_t piecesPerRecord) {
    if (!CheckTilingRequest(box, size)) return std::nullopt;
    TilingPlan plan;
    plan.box = box;
    plan.centre = box.GetCenter();
    const double margin = kSeedMarginTiles * size;
    plan.seedBox = PMRect(box.Left() - margin, box.Top() - margin, box.Right() + margin,
                          box.Bottom() + margin);
    plan.passes = firstPasses;
    // startEdge must give the edge that results after exactly firstPasses passes from this radius.
    plan.edge = startEdge(EnclosingDecagonRadius(plan.seedBox));
    // Two passes at a time keep the parity. For size 10, a start edge of 100 goes to 38.2, 14.6
    // and 5.57, six passes more, and the scale becomes 1.79. Apart from the tolerance the scale is
    // at least 1, so the tiling does not shrink away from the seed box.
    while (plan.edge > size + kSizeTolerance) {
        plan.passes += 2;
        // Counted before any triangle is built; the limit also ends the loop for tiny sizes.
        if (RecordsAfterPasses(plan.passes) * piecesPerRecord > kMaxTilingPieces) {
            RefuseTooManyTiles();
            return std::nullopt;
        }
        plan.edge = plan.edge / kGoldenRatio;
        plan.edge = plan.edge / kGoldenRatio;
    }
    plan.scale = size / plan.edge;
    return plan;
}

double KiteStartEdge(double rho, PassParity parity) {
    // 2 - φ equals 1/φ² and φ - 1 equals 1/φ, the shrinkage of two passes and of one: radius 100
    // gives 38.2 or 61.8.
    return parity == PassParity::kEven ? rho * (2 - kGoldenRatio) : rho * (kGoldenRatio - 1);
}

double PentagonStartEdge(double rho, PassParity parity) {
    // Reduces the radius to rho/φ³; the next line takes the side of a regular pentagon with that
    // circumradius. Radius 100 gives 27.75, or 17.15 for even parity.
    double e = kGoldenRatio * (rho * (2 - kGoldenRatio) / (kGoldenRatio + 1));
    e = (e + e) * 0.5877852522924731;
    return parity == PassParity::kEven ? e / kGoldenRatio : e;
}

GeoPolygon BoxPolygon(const PMRect& box) {
    return MakePolygon({{box.Left(), box.Bottom()},
                        {box.Right(), box.Bottom()},
                        {box.Right(), box.Top()},
                        {box.Left(), box.Top()}});
}

bool ScaleAndTestTile(PointList& tile, const TilingPlan& plan, const GeoPolygon& box) {
    const PMPoint c = plan.centre;
    // Scales the caller's tile in place, even if it then fails the test.
    for (PMPoint& p : tile)
        p = PMPoint(c.X() - (c.X() - p.X()) * plan.scale, c.Y() - (c.Y() - p.Y()) * plan.scale);
    return PolygonWithinEither(MakePolygon(tile), box);
}

void KeepTilesInBox(K2Vector<PointList>& gathered, const TilingPlan& plan, const GeoPolygon& box,
                    K2Vector<PointList>* list, K2Vector<PointList>& result) {
    for (PointList& tile : gathered) {
        if (!ScaleAndTestTile(tile, plan, box)) continue;
        // The copy has to come before the move below, which empties the gathered tile.
        if (list) list->push_back(tile);
        result.push_back(std::move(tile));
    }
}
