#include "geometry/GeometryServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/CopiesOnTiles.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/GeometryIDs.h"
#include "geometry/ItemTransforms.h"
#include "geometry/PathPointPicks.h"
#include "geometry/PenroseTilings.h"
#include "geometry/SelectionAndLayers.h"
#include "geometry/ShapeHelpers.h"
#include "geometry/ViewCentreDrawing.h"
#include "host/command/CmdUtils.h"
#include "host/model/DocumentCommands.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"

#include <tuple>

namespace {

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

// A template document has one layer, the first of its layer list.
constexpr int32 kTemplateLayer = 0;
// Guide colours: the tile's edges and axis, and its golden-section points.
constexpr int32 kEdgeGuide = 6;
constexpr int32 kGoldenGuide = 1;

enum class TemplateResult { kDrawn, kNoPage, kFailed };

struct TemplateGuide {
    PMPoint point;
    bool horizontal;
    int32 kind;
};

// Right edge, top edge, axis, left edge, bottom edge (the top edge through
// the kite's apex or the dart's right tip), then the axis's golden sections.
std::vector<TemplateGuide> TemplateGuides(const K2Vector<PMPoint>& tile, bool kite) {
    return {{tile[0], false, kEdgeGuide},
            {kite ? tile[1] : tile[0], true, kEdgeGuide},
            {tile[1], false, kEdgeGuide},
            {tile[2], false, kEdgeGuide},
            {tile[3], true, kEdgeGuide},
            {GoldenSectionPoint(tile[1], tile[3]), true, kGoldenGuide},
            {GoldenSectionPoint(tile[3], tile[1]), true, kGoldenGuide}};
}

// The kite stands on its 144° vertex at the page's bottom centre; the dart
// hangs from the page's top corners.
K2Vector<PMPoint> TemplateTile(const PMRect& page, bool kite, const double& edge) {
    if (kite) return BuildPenroseKite(page.GetPoint(PMRect::kBottomMiddle), edge);
    K2Vector<PMPoint> dart = BuildPenroseDart(page.GetCenter(), edge);
    const PMPoint tip = dart[0];
    TranslatePoints(dart, tip, PMPoint(page.Right(), page.Top()));
    return dart;
}

TemplateResult DrawTemplateDocument(bool kite, const PMReal& width, const PMReal& height,
                                    const double& edge, std::vector<UIDRef>& made) {
    UIDRef document;
    if (CreateDocument(document, width, height, -1, 1, 0, 0, 0, 0, 1, 5, kTrue, 1,
                       PMRect(0, 0, 0, 0), 1) != 0)
        return TemplateResult::kFailed;
    made.push_back(document);
    if (OpenLayoutWindow(document) != 0 || RunDocumentCommand(document) != kSuccess)
        return TemplateResult::kFailed;
    InterfacePtr<IPMUnknown> page(QueryPageAtPoint(PMPoint(0, 0), nullptr));
    if (!page) return TemplateResult::kNoPage;
    const K2Vector<PMPoint> tile = TemplateTile(GetPasteboardBounds(::GetUIDRef(page)), kite, edge);
    if (!CreatePathItemFromPoints(tile, kTemplateLayer).GetDataBase())
        return TemplateResult::kFailed;
    const UIDRef layer = GetDocumentLayerRef(page, kTemplateLayer);
    for (const TemplateGuide& guide : TemplateGuides(tile, kite))
        if (CreateGuideAtPoint(guide.point, layer, guide.horizontal, guide.kind, 0) != 0)
            return TemplateResult::kFailed;
    return TemplateResult::kDrawn;
}

// Closing the documents is what rolls their making back: documents are
// made and closed, not undone.
void CloseDocuments(const std::vector<UIDRef>& documents) {
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        CloseDocCmd close;
        close.SetItemList(UIDList(*it));
        // Taking back after a failure: that failure is the one reported.
        std::ignore = CmdUtils::ProcessCommand(&close);
    }
}

} // namespace

int32 AddTemplates() {
    const PMReal width = 2000 * SinDegrees(36);
    const PMReal dartHeight = 1000 * CosDegrees(36);
    const double edge = 2000 * SinDegrees(18);
    std::vector<UIDRef> made;
    for (const auto& [kite, height] : {std::pair{true, PMReal(1000)}, {false, dartHeight}}) {
        const TemplateResult result = DrawTemplateDocument(kite, width, height, edge, made);
        if (result == TemplateResult::kNoPage) return 0;
        if (result == TemplateResult::kFailed) {
            CloseDocuments(made);
            return 1;
        }
    }
    return 0;
}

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
    const PMReal edge = GetWidgetValue(panel, kPenroseContainerShortEdgeFieldWidgetID);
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
    if (IsWidgetSelected(panel, kPenroseContainerOddPassesRadioWidgetID))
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
