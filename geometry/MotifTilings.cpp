/*
 * Lays copies of two picked motif items on the two tile kinds of a Penrose tiling, rhombs or
 * triangles. One routine does the work for both drawings, and a constant panel record supplies the
 * widgets, tiling drivers, lengths and segments that differ. It checks the picked points, the size
 * and the selection before it builds the tiling, then checks the tile count and hands everything
 * to LayCopiesOnTiles. The caller's point pairs are changed only when an item or a point turns out
 * to be lost.
 */
#include "geometry/GeometryServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/CopiesOnTiles.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/GeometryIDs.h"
#include "geometry/PenroseTilings.h"
#include "geometry/SelectionAndLayers.h"
#include "geometry/ShapeHelpers.h"
#include "host/model/ModelIDs.h"

namespace {

PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

using TilingDriver = TileList (*)(const PMReal&, TileList*, TileList*);

// What tells the two motif drawings apart.
struct MotifPanel {
    WidgetID size, variant, gate;
    WidgetID firstB, firstC, secondB, secondC; // pick buttons
    // The driver is chosen by the `variant` radio button: `whenSelected` if it is on, `otherwise`
    // if it is off.
    TilingDriver whenSelected, otherwise;
    double (*firstLength)(double size);
    double (*secondLength)(double size);
    TileSegment (*firstSegment)(const TilePolygon&);
    TileSegment (*secondSegment)(const TilePolygon&);
};

// Mirrored thin rhombs run the other way, so that p1 keeps to one side of the motif.
TileSegment ThinRhombDiagonal(const TilePolygon& t) {
    if (IsPositiveTurn(t[0], t[1], t[2])) return {t[2], t[0]};
    return {t[0], t[2]};
}

// Unlike the thin rhomb, this one needs no turn test: the segment runs from vertex 1 to vertex 3
// for either orientation.
TileSegment ThickRhombDiagonal(const TilePolygon& t) {
    return {t[1], t[3]};
}

// The apex always lies on the same side of the motif.
TileSegment TriangleBase(const TilePolygon& t) {
    if (IsPositiveTurn(t[1], t[2], t[0])) return {t[2], t[1]};
    return {t[1], t[2]};
}

// The initializers follow the member order of MotifPanel, so the two must change together. The
// lengths are the long diagonals of rhombs with edge s: for s = 100 about 190.2 on the thin one
// and 161.8 on the thick one.
const MotifPanel kRhombPanel{kRhombMotifSizeFieldWidgetID,
                             kRhombMotifEvenPassesRadioWidgetID,
                             kRhombMotifDrawGroupWidgetID,
                             kRhombMotifThinNoBButtonWidgetID,
                             kRhombMotifThinNoCButtonWidgetID,
                             kRhombMotifThickNoBButtonWidgetID,
                             kRhombMotifThickNoCButtonWidgetID,
                             BuildPenroseP3FromTrianglesEven,
                             BuildPenroseP3FromTriangles,
                             [](double s) { return 2 * s * CosDegrees(18); },
                             [](double s) { return 2 * s * CosDegrees(36); },
                             ThinRhombDiagonal,
                             ThickRhombDiagonal};

// Here the radio button stands for odd passes, so the odd driver comes first, the reverse of the
// rhomb panel. The lengths are the triangles' bases: for s = 100 about 61.8 on the acute one and
// 161.8 on the obtuse one.
const MotifPanel kTrianglePanel{kTriangleMotifSizeFieldWidgetID,
                                kTriangleMotifOddPassesRadioWidgetID,
                                kTriangleMotifDrawGroupWidgetID,
                                kTriangleMotifAcuteNoBButtonWidgetID,
                                kTriangleMotifAcuteNoCButtonWidgetID,
                                kTriangleMotifObtuseNoBButtonWidgetID,
                                kTriangleMotifObtuseNoCButtonWidgetID,
                                BuildPenroseTrianglesOdd,
                                BuildPenroseTrianglesEven,
                                [](double s) { return 2 * s * SinDegrees(18); },
                                [](double s) { return 2 * s * SinDegrees(54); },
                                TriangleBase,
                                TriangleBase};

// Clears both pairs even when only one is lost, so that items and button captions stay in step.
// The point indices are left as they were; the invalid items are what mark a pair as empty.
void ForgetPoints(IPanelControlData* panel, const MotifPanel& p, const char* alert, BcPair& first,
                  BcPair& second) {
    ShowInfoAlert(Text(alert));
    DisableWidget(panel, p.gate);
    first.b.item = first.c.item = kInvalidUIDRef;
    SetWidgetText(panel, p.firstB, Text("NO B"));
    SetWidgetText(panel, p.firstC, Text("NO C"));
    second.b.item = second.c.item = kInvalidUIDRef;
    SetWidgetText(panel, p.secondB, Text("NO B"));
    SetWidgetText(panel, p.secondC, Text("NO C"));
}

// Both points of a pair are looked up on the pair's B item, where both were picked.
CopiesForTileKind MotifKind(const BcPair& pair, double length, const TilePolygons& tiles,
                            TileSegment (*segment)(const TilePolygon&)) {
    CopiesForTileKind kind;
    kind.source = pair.b.item;
    kind.measureFrom = kind.pivot = pair.b.index;
    kind.measureTo = kind.toward = kind.scaleAbout = pair.c.index;
    kind.length = length;
    // Only the address is kept, so the tile list must outlive the kind, and tiles added to it
    // later are seen through the kind.
    kind.tiles = &tiles;
    kind.segment = segment;
    return kind;
}

int32 DrawMotifs(IPanelControlData* panel, const MotifPanel& p, BcPair& first, BcPair& second) {
    for (const UIDRef& item : {first.b.item, first.c.item, second.b.item, second.c.item})
        if (!ItemExists(item)) {
            ForgetPoints(panel, p, "Objects Lost", first, second);
            return 1;
        }
    TileList firstTiles, secondTiles;
    // The kinds are built with length 0 and empty tile lists so that the picked points can be
    // tested before any tiling work. The lengths are filled in once the size has been read and the
    // tiling accepted.
    std::vector<CopiesForTileKind> kinds{MotifKind(first, 0, firstTiles, p.firstSegment),
                                         MotifKind(second, 0, secondTiles, p.secondSegment)};
    // A motif whose B and C have come to lie on one spot cannot be laid either.
    for (const CopiesForTileKind& kind : kinds)
        if (!CanLayCopies(kind)) {
            ForgetPoints(panel, p, "Points Lost", first, second);
            return 1;
        }
    const PMReal size = GetWidgetValue(panel, p.size);
    if (!(size > 1e-8)) {
        ShowInfoAlert(Text("Invalid value"));
        return 1;
    }
    const TilingDriver driver = IsWidgetSelected(panel, p.variant) ? p.whenSelected : p.otherwise;
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) {
        ShowInfoAlert(Text("Select a PageItem"));
        return 1;
    }
    // Fills the two lists that `kinds` already points to; the combined list it returns is not
    // needed here.
    driver(size, &firstTiles, &secondTiles);
    // The driver has said why when it refused; a tiling always meets the box.
    if (firstTiles.empty() && secondTiles.empty()) return 1;
    // The limit applies to both kinds together and is tested before the first copy is laid.
    if (RefuseTooManyTiles(firstTiles.size() + secondTiles.size())) return 1;
    kinds[0].length = p.firstLength(size);
    kinds[1].length = p.secondLength(size);
    return LayCopiesOnTiles(GetParentRef(selection.GetRef(0)), kinds, Text("Draw"));
}

} // namespace

int32 DrawMotifsOnRhombs(IPanelControlData* panel, BcPair& thin, BcPair& thick) {
    return DrawMotifs(panel, kRhombPanel, thin, thick);
}

int32 DrawMotifsOnTriangles(IPanelControlData* panel, BcPair& acute, BcPair& obtuse) {
    return DrawMotifs(panel, kTrianglePanel, acute, obtuse);
}
