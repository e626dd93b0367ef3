/*
 * Reads the tile size, the chosen kind and two check boxes, then draws a Penrose tiling under the
 * parent of the first selected item. DrawPenroseTiling checks the input and hands over to
 * DrawChoice, which picks a builder and one of two paths. The plain path draws the builder's
 * joined result, while the coloured path makes swatches first, lets the builder fill one list per
 * kind and paints list i with swatch i. A result of 1 means a refusal, a failure or a cancel.
 */
#include "geometry/PenroseTilingCommand.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/PenroseTilings.h"
#include "geometry/SelectionAndLayers.h"
#include "geometry/VoronoiDelaunayDrawing.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"

#include "geometry/GeometryIDs.h"
#include <vector>

namespace {

struct Cmyk {
    double c, m, y, k;
};
// Entry i colours list i of the builder, here thin pieces 1 to 4 and then thick pieces 1 to 5, so
// the order matters.
const std::vector<Cmyk> kNineColours = {{0, 77, 56, 0},  {0, 23, 39, 0}, {3, 0, 19, 0},
                                        {0, 11, 18, 0},  {27, 0, 27, 0}, {9, 0, 35, 0},
                                        {20, 20, 70, 0}, {0, 18, 13, 0}, {14, 15, 0, 0}};
// Must stay below kNineColours, which it copies from, because globals in one file are initialised
// in the order of their definitions. The six go to stars, fan, leg and base pentagons, boats and
// rhombuses.
const std::vector<Cmyk> kSixColours(kNineColours.begin(), kNineColours.begin() + 6);
// In the order of the growth builders' lists: stars, pentagons, boats, rhombi.
const std::vector<Cmyk> kFourColours = {
    {0, 100, 100, 0}, {0, 0, 100, 0}, {0, 100, 0, 0}, {100, 0, 100, 0}};

PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// Sizes out before the loop so that out[i] belongs to colours[i], and returns 1 at the first
// swatch that fails, leaving later entries as default UIDs.
int32 MakeSwatches(const std::vector<Cmyk>& colours, const UIDRef& group, std::vector<UID>& out) {
    out.assign(colours.size(), UID());
    for (size_t i = 0; i < colours.size(); ++i)
        if (FindOrCreateCmykSwatch(colours[i].c, colours[i].m, colours[i].y, colours[i].k,
                                   PMString(), out[i], group) != kSuccess)
            return 1;
    return 0;
}

// Draws list i and fills it with swatch i, one progress step per list.
int32 DrawListsInColours(const UIDRef& parent, const std::vector<TileList>& lists,
                         const std::vector<UID>& swatches) {
    RangeProgressBar bar(Text("Drawing"), 0, static_cast<int32>(lists.size()), kTrue, kTrue);
    for (size_t i = 0; i < lists.size(); ++i) {
        bar.SetPosition(static_cast<int32>(i + 1));
        // Items of earlier lists already exist here, so the 1 has to reach the caller for the
        // command to roll them back.
        if (bar.WasCancelled(kTrue)) return 1;
        UIDList items(parent.GetDataBase());
        if (DrawPolygonsAsItems(parent, lists[i], &items, Text("Drawing")) != 0) return 1;
        if (ApplyFillSwatchToItems(items, swatches[i]) != kSuccess) return 1;
    }
    return 0;
}

// Every tiling of a box has a tile: a builder that gives none has refused
// the request (and said why), and the command rolls back.
bool NoTiles(const std::vector<TileList>& lists) {
    for (const TileList& list : lists)
        if (!list.empty()) return false;
    return true;
}

int32 DrawPlain(const UIDRef& parent, const TileList& polygons) {
    if (polygons.empty()) return 1;
    UIDList items(parent.GetDataBase());
    return DrawPolygonsAsItems(parent, polygons, &items, Text("Drawing")) != 0 ? 1 : 0;
}

// The build callback indexes the lists directly, so colours needs one entry for each list it
// fills: nine, six or four in DrawChoice.
int32 DrawOwnLists(const UIDRef& parent, const UIDRef& group, const std::vector<Cmyk>& colours,
                   const std::function<void(std::vector<TileList>&)>& build) {
    std::vector<UID> swatches;
    if (MakeSwatches(colours, group, swatches) != 0) return 1;
    std::vector<TileList> lists(colours.size());
    build(lists);
    if (NoTiles(lists)) return 1;
    return DrawListsInColours(parent, lists, swatches);
}

using GrownBuilder = TileList (*)(const PMReal&, TileList*, TileList*, TileList*, TileList*);

// Choices 0 and 1 are the pentagon tiling cut from triangles, 8 and 9 the grown one, and 2 to 7
// use the table at the end. The pieces flag counts only for 0 and 1, and group is read only when
// colour is set.
int32 DrawChoice(int choice, bool pieces, bool colour, const PMReal& size, const UIDRef& parent,
                 const UIDRef& group) {
    const bool even = choice == 0;
    switch (choice) {
    case 0:
    case 1:
        if (pieces) {
            if (!colour)
                return DrawPlain(parent, even ? BuildPenroseTrianglePiecesEven(
                                                    size, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr)
                                              : BuildPenroseTrianglePieces(
                                                    size, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr));
            return DrawOwnLists(parent, group, kNineColours, [&](std::vector<TileList>& l) {
                (even ? BuildPenroseTrianglePiecesEven : BuildPenroseTrianglePieces)(
                    size, &l[0], &l[1], &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8]);
            });
        }
        if (!colour)
            return DrawPlain(parent, even ? BuildPenroseP1FromTrianglesEven(size)
                                          : BuildPenroseP1FromTriangles(size));
        return DrawOwnLists(parent, group, kSixColours, [&](std::vector<TileList>& l) {
            BuildPenroseP1ByTileClass(even ? 1 : 0, size, l[0], l[1], l[2], l[3], l[4], l[5]);
        });
    case 8:
    case 9: {
        const GrownBuilder grow = choice == 8 ? BuildPenroseFromStar : BuildPenroseFromPentagon;
        if (!colour) return DrawPlain(parent, grow(size, nullptr, nullptr, nullptr, nullptr));
        return DrawOwnLists(parent, group, kFourColours, [&](std::vector<TileList>& l) {
            grow(size, &l[0], &l[1], &l[2], &l[3]);
        });
    }
    default:
        break;
    }
    // Indexed by choice − 2, so choice 2 takes entry 0 and choice 7 entry 5; a further radio
    // button needs its own case above or an entry here. The Even form comes first for choices 2
    // and 3 but second for 4 and 5.
    static const PolygonProducer kTwoKind[] = {
        BuildPenroseP2FromTrianglesEven, BuildPenroseP2FromTriangles, BuildPenroseP3FromTriangles,
        BuildPenroseP3FromTrianglesEven, BuildPenroseTrianglesOdd,    BuildPenroseTrianglesEven};
    const PolygonProducer& producer = kTwoKind[choice - 2];
    if (!colour) return DrawPlain(parent, producer(size, nullptr, nullptr));
    return DrawTwoKindTiling(producer, parent, group, size) != 0 ? 1 : 0;
}

} // namespace

int32 DrawTwoKindTiling(const PolygonProducer& producer, const UIDRef& parent,
                        const UIDRef& colourGroup, const PMReal& size) {
    std::vector<UID> swatches;
    if (MakeSwatches({{0, 100, 100, 0}, {0, 0, 100, 0}}, colourGroup, swatches) != 0) return 1;
    std::vector<TileList> lists(2);
    producer(size, &lists[0], &lists[1]);
    if (NoTiles(lists)) return 1;
    return DrawListsInColours(parent, lists, swatches);
}

int32 DrawPenroseTiling(IPanelControlData* panel) {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) {
        ShowInfoAlert(Text("Select a PageItem"));
        return 1;
    }
    const PMReal size = GetWidgetValue(panel, kPenroseSizeFieldWidgetID);
    if (!(size > 1e-8)) {
        ShowInfoAlert(Text("Invalid value"));
        return 1;
    }
    // The loop counts down, so the lowest index is written last: with 3 and 7 both selected,
    // choice ends as 3. It stays −1 when none is selected, and the command then returns 0 without
    // drawing.
    int choice = -1;
    // The first selected kind counts.
    for (int i = static_cast<int>(kPenroseChoiceRadios.size()) - 1; i >= 0; --i)
        if (IsWidgetSelected(panel, kPenroseChoiceRadios[static_cast<size_t>(i)])) choice = i;
    const bool pieces = IsWidgetSelected(panel, kPenroseSeparatePiecesCheckBoxWidgetID);
    const bool colour = IsWidgetSelected(panel, kPenroseColourByKindCheckBoxWidgetID);
    const UIDRef parent = GetParentRef(selection.GetRef(0));
    // Without colour the group stays kInvalidUIDRef, which the plain paths do not read.
    const UIDRef group = colour ? FindOrCreateColorGroup(Text("Quorvane_Penrose")) : kInvalidUIDRef;
    if (colour && !group.GetDataBase()) return 1;
    if (choice < 0) return 0;
    return DrawChoice(choice, pieces, colour, size, parent, group);
}
