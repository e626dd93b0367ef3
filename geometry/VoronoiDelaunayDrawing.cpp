/*
 * Draws the Voronoi cells of the first selected item, and on request its Delaunay triangles, as
 * closed path items beside it. The dialog's values are checked first, then the geometry is
 * computed in one call, and only then is the document changed. The drawn items are filled in turn
 * from four swatches if colour is on, and each set is grouped into its own copy of the container.
 * Any failure or cancel ends the run with 1, and nothing here removes what has been drawn by then.
 */
#include "geometry/VoronoiDelaunayDrawing.h"

#include "frame/document/ColorSwatches.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/placing/PlaceFile.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/VoronoiDelaunay.h"
#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"

#include "geometry/GeometryIDs.h"
#include <cmath>

namespace {

struct Cmyk {
    double c, m, y, k;
};
// The fourth colour of each table has a second use: it also fills the container copy that holds
// the group.
constexpr Cmyk kVoronoiColours[4] = {
    {10, 0, 40, 0}, {20, 0, 30, 0}, {30, 0, 20, 0}, {40, 0, 30, 0}};
constexpr Cmyk kDelaunayColours[4] = {
    {0, 20, 30, 0}, {0, 30, 40, 0}, {0, 40, 20, 0}, {0, 50, 30, 0}};

PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// Stops at the first swatch that fails, leaving the later entries of the array as they were.
int32 MakeSwatches(const Cmyk (&colours)[4], const UIDRef& group, UID (&swatches)[4]) {
    for (int i = 0; i < 4; ++i)
        if (FindOrCreateCmykSwatch(colours[i].c, colours[i].m, colours[i].y, colours[i].k,
                                   PMString(), swatches[i], group) != kSuccess)
            return 1;
    return 0;
}

enum class FillResult { kDone, kCancelled, kFailed };

// Swatches repeat every four items, so items 0, 4 and 8 share the first one. Items filled before a
// cancel or failure keep their fill.
FillResult FillInTurn(const UIDList& items, const UID (&swatches)[4], const char* title) {
    RangeProgressBar bar(Text(title), 0, items.Length(), kTrue, kTrue);
    for (int32 i = 0; i < items.Length(); ++i) {
        bar.SetPosition(i);
        if (bar.WasCancelled(kTrue)) return FillResult::kCancelled;
        if (ApplyFillSwatch(items.GetRef(i), swatches[i % 4]) != kSuccess)
            return FillResult::kFailed;
    }
    // The loop's last position is one short of the maximum, so the bar is filled here.
    bar.SetPosition(bar.GetMaximum());
    return FillResult::kDone;
}

// The group becomes the content of a copy of the container; it keeps its
// place on the pasteboard, so each cell stays over the part it was drawn for.
int32 GroupIntoContainerCopy(const UIDList& items, const UIDRef& container, const UID& fill) {
    UIDRef group, copy;
    if (GroupItems(items, &group) != kSuccess || !group.GetDataBase()) return 1;
    if (DuplicateItemInPlace(container, &copy) != kSuccess || !copy.GetDataBase()) return 1;
    // An invalid fill means no colour was asked for, and the copy keeps the fill it was duplicated
    // with.
    if (fill.IsValid() && ApplyFillSwatch(copy, fill) != kSuccess) return 1;
    // Moving into the frame centres the group, so its centre is measured before and after and the
    // difference is undone. If x was 100 and becomes 130, the group moves by -30.
    const PMPoint before = GetItemBoundsPoint(group, PMRect::kCenter);
    if (MoveIntoFrameCentered(group, copy) != kSuccess) return 1;
    const PMPoint after = GetItemBoundsPoint(group, PMRect::kCenter);
    return MoveItemBy(group, before.X() - after.X(), before.Y() - after.Y(), after) == kSuccess ? 0
                                                                                                : 1;
}

} // namespace

namespace {

// One body serves both overloads; the polygon type only has to offer empty(), size() and indexing.
template <class Polygons>
int32 DrawEachAsItem(const UIDRef& parent, const Polygons& polygons, UIDList* items,
                     const PMString& title) {
    if (polygons.empty()) return 0;
    RangeProgressBar bar(title, 0, static_cast<int32>(polygons.size()), kTrue, kTrue);
    for (size_t i = 0; i < polygons.size(); ++i) {
        bar.SetPosition(static_cast<int32>(i));
        if (bar.WasCancelled(kTrue)) return 1;
        const auto polygon = polygons[i];
        // Clipping can leave a cell with fewer than three points, which makes no area. Skipping it
        // means that positions in `items` need not match positions in `polygons`.
        if (polygon.size() < 3) continue;
        const UIDRef item = CreatePathItemUnder(parent, PointsToPathPointList(polygon), true);
        if (!item.GetDataBase()) return 1;
        // The list is optional; on an early return it still holds the items made so far.
        if (items) items->Append(item.GetUID());
    }
    bar.SetPosition(bar.GetMaximum());
    return 0;
}

} // namespace

int32 DrawPolygonsAsItems(const UIDRef& parent, const K2Vector<K2Vector<PMPoint>>& polygons,
                          UIDList* items, const PMString& title) {
    return DrawEachAsItem(parent, polygons, items, title);
}

int32 DrawPolygonsAsItems(const UIDRef& parent, const FlatPolygons& polygons, UIDList* items,
                          const PMString& title) {
    return DrawEachAsItem(parent, polygons, items, title);
}

int32 DrawVoronoiDelaunay(IPanelControlData* panel) {
    // Fractions are cut off before the range check, so 10000.9 counts as 10000 and -0.5 as 0.
    const double divisions =
        std::trunc(GetWidgetValue(panel, kVoronoiDivisionsPerCurveFieldWidgetID));
    const double count = std::trunc(GetWidgetValue(panel, kVoronoiPointsInsideFieldWidgetID));
    const bool colour = IsWidgetSelected(panel, kVoronoiColourCheckBoxWidgetID);
    const bool triangles = IsWidgetSelected(panel, kVoronoiDelaunayTrianglesCheckBoxWidgetID);

    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) {
        ShowInfoAlert(Text("Select a page item to draw into."));
        return 1;
    }
    // Written as negated ranges so that a NaN is refused too. The check must stay ahead of the
    // casts to int32 below, which are undefined for values out of range.
    if (!(divisions >= 0 && divisions <= 10000) || !(count >= 0 && count <= 1000000)) {
        ShowInfoAlert(Text("Enter a division count from 0 to 10000 and a point count from 0 to "
                           "1000000."));
        return 1;
    }
    const UIDRef container = selection.GetRef(0);
    // Without this check an outline without area would silently get no inner points. A count of 0
    // skips it, since the outline's own points can still give cells.
    if (count > 0 && !ItemOutlineHasArea(container, static_cast<int32>(divisions))) {
        ShowInfoAlert(Text("The selected item has no area to place points in."));
        return 1;
    }
    FlatPolygons cells;
    // Cells and triangles come from the same triangulation, so the triangles are computed even
    // when unwanted and dropped afterwards. A group gives neither.
    FlatPolygons delaunay = ComputeVoronoiDelaunay(container, static_cast<int32>(count),
                                                   static_cast<int32>(divisions), &cells);
    if (!triangles) delaunay.clear();

    UIDList voronoiItems(container.GetDataBase()), delaunayItems(container.GetDataBase());
    // The new items become siblings of the container until they are grouped and moved into its
    // copy.
    const UIDRef parent = GetParentRef(container);
    if (DrawPolygonsAsItems(parent, cells, &voronoiItems, Text("Voronoi")) != 0) return 1;
    if (DrawPolygonsAsItems(parent, delaunay, &delaunayItems, Text("Delaunay")) != 0) return 1;

    UID voronoiSwatches[4], delaunaySwatches[4];
    if (colour) {
        const UIDRef group = FindOrCreateColorGroup(Text("Quorvane_Group"));
        if (MakeSwatches(kVoronoiColours, group, voronoiSwatches) != 0) return 1;
        // The triangle swatches are made only when there are triangles to fill, so a run without
        // them adds none to the document.
        if (!delaunayItems.IsEmpty()) {
            if (MakeSwatches(kDelaunayColours, group, delaunaySwatches) != 0) return 1;
            const FillResult r = FillInTurn(delaunayItems, delaunaySwatches, "Delaunay_Fillcolor");
            if (r != FillResult::kDone) return 1;
        }
        const FillResult r = FillInTurn(voronoiItems, voronoiSwatches, "Voronoi_Fillcolor");
        if (r != FillResult::kDone) return 1;
    }
    // An empty set is skipped, as there is nothing to group. With both sets drawn, the container
    // stays and two copies join it, one for each group.
    if (!voronoiItems.IsEmpty() &&
        GroupIntoContainerCopy(voronoiItems, container, voronoiSwatches[3]) != 0)
        return 1;
    if (!delaunayItems.IsEmpty() &&
        GroupIntoContainerCopy(delaunayItems, container, delaunaySwatches[3]) != 0)
        return 1;
    return 0;
}
