#include "geometry/PenroseContainers.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/CopiesOnTiles.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/PenroseTilings.h"
#include "geometry/SelectionAndLayers.h"
#include "geometry/ShapeHelpers.h"
#include "geometry/ViewCentreDrawing.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"

namespace {

constexpr uint32 kEdgeWidget = kQuorvanePrefix + 0x34E;
constexpr uint32 kOddWidget = kQuorvanePrefix + 0x34B;

PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// A kite tile is (side vertex, 144° vertex, side vertex, apex); the
// container's apex (anchor 1) goes onto the tile's apex, its axis towards
// the 144° vertex.
TileSegment KiteAxis(const TilePolygon& t) {
    return {t[3], t[1]};
}

// A dart tile is (reflex vertex, tip, head, tip); the container's reflex
// vertex (anchor 1) goes onto the tile's, its axis towards the head.
TileSegment DartAxis(const TilePolygon& t) {
    return {t[0], t[2]};
}

// Containers keep their vertex order as path 0: the kite's short edge runs
// from anchor 0 to anchor 3, the dart's from anchor 0 to anchor 1. Each
// copy is scaled about anchor 3 and turned about anchor 1.
CopiesForTileKind ContainerKind(const UIDRef& container, const PathPointIndex& edgeEnd,
                                const TilePolygons& tiles,
                                TileSegment (*segment)(const TilePolygon&)) {
    CopiesForTileKind kind;
    kind.source = container;
    kind.measureFrom = {0, 0};
    kind.measureTo = edgeEnd;
    kind.scaleAbout = {0, 3};
    kind.pivot = {0, 1};
    kind.toward = {0, 3};
    kind.tiles = &tiles;
    kind.segment = segment;
    return kind;
}

} // namespace

int32 AddContainers(UIDRef& dart, UIDRef& kite) {
    const std::optional<ViewCentrePlace> place = FindViewCentrePlace();
    if (!place) return 1;
    InterfacePtr<IPMUnknown> page(QueryPageAtPoint(place->centre, nullptr));
    if (!page) return 1;
    const PMRect pageRect = GetPasteboardBounds(::GetUIDRef(page));
    const PMReal w = pageRect.Width(), h = pageRect.Height();
    const double s = (w >= h - 1e-8 ? h : w) / 6;
    const UIDRef newDart = CreatePathItemUnder(
        place->parent, PointsToPathPointList(BuildPenroseDart(place->centre, s)), true);
    const UIDRef newKite = CreatePathItemUnder(
        place->parent, PointsToPathPointList(BuildPenroseKite(place->centre, s)), true);
    if (!newDart.GetDataBase() || !newKite.GetDataBase()) return 1;
    dart = newDart;
    kite = newKite;
    return 0;
}

int32 FillTilingFromContainers(IPanelControlData* panel, const UIDRef& dart, const UIDRef& kite) {
    if (!ItemExists(dart) || !ItemExists(kite)) {
        ShowInfoAlert(Text("Containers Lost"));
        return 1;
    }
    TileList kites, darts;
    std::vector<CopiesForTileKind> kinds{ContainerKind(dart, {0, 1}, darts, DartAxis),
                                         ContainerKind(kite, {0, 3}, kites, KiteAxis)};
    // A container edited into another shape has no edges to measure.
    for (const CopiesForTileKind& kind : kinds)
        if (!CanLayCopies(kind)) {
            ShowInfoAlert(Text("The containers are no longer a kite and a dart."));
            return 1;
        }
    const PMReal edge = GetWidgetValue(panel, WidgetID(kEdgeWidget));
    if (!(edge > 1e-8)) {
        ShowInfoAlert(Text("Invalid value"));
        return 1;
    }
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) {
        ShowInfoAlert(Text("Select a PageItem"));
        return 1;
    }
    const UIDRef parent = GetParentRef(selection.GetRef(0));
    if (IsWidgetSelected(panel, WidgetID(kOddWidget)))
        BuildPenroseP2FromTriangles(edge, &kites, &darts);
    else
        BuildPenroseP2FromTrianglesEven(edge, &kites, &darts);
    // The tiling has said why when it refused; a tiling always meets the box.
    if (kites.empty() && darts.empty()) return 1;
    if (RefuseTooManyTiles(kites.size() + darts.size())) return 1;
    for (CopiesForTileKind& kind : kinds)
        kind.length = edge;
    return LayCopiesOnTiles(parent, kinds, Text("Drawing"));
}
