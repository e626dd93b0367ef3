/*
 * Turns and moves an item to lie along the line between two vertices, and wraps the host commands
 * that add a ruler guide, create a document, open its window and bring it to the front. The
 * wrappers fill a command's data or item list first and process the command last, because the host
 * works from what was set by then. Guides go through the front layout view, so a document that is
 * not in front has to be activated before guides are added to it. CreateGuideAtPoint and
 * RunDocumentCommand pass the host's error code on, while the other functions that report a result
 * reduce a failure to 1.
 */
#include "geometry/ItemTransforms.h"

#include "frame/document/ItemGeometry.h"
#include "geometry/DrawingHelpers.h"
#include "host/command/CmdUtils.h"
#include "host/model/DocumentCommands.h"
#include "host/model/GeometryUtils.h"
#include "host/model/Guides.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/object/InterfacePtr.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// Guides show from a view of 5 % on.
constexpr PMReal kGuideViewThreshold = 0.05;

// The item's up direction (towards smaller y) turned to run from base to target.
int32 AlignItem(const PMPoint& target, const PMPoint& base, const UIDRef& item,
                const PMPoint& reference) {
    // With y growing downwards, a target straight above the base gives atan2 = -90 and so a turn
    // of 0; a target to the right gives 0 and a turn of -90. The result runs from -270 to 90, and
    // coinciding points give -90, not an error.
    const double angle =
        -(std::atan2(target.Y() - base.Y(), target.X() - base.X()) * 180 / kPi + 90);
    if (SetItemRotation(item, reference, angle) != kSuccess) return 1;
    // The shift is measured from reference as it was before the turn, so it lands on target only
    // because the item was turned about that point. If the move fails, the turn has already been
    // made.
    return MoveItemBy(item, target.X() - reference.X(), target.Y() - reference.Y(), target) !=
                   kSuccess
               ? 1
               : 0;
}

} // namespace

// The size test comes before the item is touched; further points are ignored. With points[0] = (0,
// 0) and points[2] = (0, 100) the turn is 0 and the reference point ends on (0, 0).
int32 AlignItemToPoints20(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference) {
    if (points.size() < 3) return 1;
    return AlignItem(points[0], points[2], item, reference);
}

// With points[1] = (0, 0) and points[3] = (100, 0) the turn is -90 and the reference point ends on
// (100, 0), the vertex pointed at.
int32 AlignItemToPoints13(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference) {
    if (points.size() < 4) return 1;
    return AlignItem(points[3], points[1], item, reference);
}

// From (0, 0) to (10, 10) this gives 45, and for equal points 0. AlignItem's turn is the negative
// of this direction plus 90, so the two values are not interchangeable.
double GetDirectionAngle(const PMPoint& a, const PMPoint& b) {
    return std::atan2(b.Y() - a.Y(), b.X() - a.X()) * 180 / kPi;
}

[[nodiscard]] ErrorCode CreateGuideAtPoint(const PMPoint& point, const UIDRef& documentLayer,
                                           bool horizontal, int32 colorIndex, int32 weight) {
    NewGuideCmd cmd;
    NewGuideCmdData* data = cmd.GetData();
    InterfacePtr<ILayoutView> view(LayoutUtils::QueryFrontLayoutView());
    if (!data || !view) return 1;
    InterfacePtr<ISpread> spread(LayoutUtils::QuerySpreadAtPoint(view, point));
    // The front view may show another document than the one the layer belongs to; a layer and a
    // spread from different databases cannot be combined.
    if (!spread || documentLayer.GetDataBase() != ::GetDataBase(spread)) return 1;
    const UIDRef parent = GetSpreadLayerOfDocumentLayer(spread, documentLayer);
    if (!parent.GetDataBase()) return 1;
    InterfacePtr<IPMUnknown> page(QueryPageAtPoint(point, nullptr));
    if (!page) return 1;
    const PMPoint centre = GetPasteboardBounds(::GetUIDRef(page)).GetCenter();
    // A horizontal guide is fixed by its y alone, a vertical one by its x. For a page centre of
    // (300, 400) and the point (350, 250) the position is -150 when horizontal and 50 when
    // vertical.
    const PMReal position = horizontal ? point.Y() - centre.Y() : point.X() - centre.X();
    // The spread is passed as a bare UID, which means something only within its own database; the
    // comparison above ties the layer to that database.
    data->Set(parent, horizontal, position, ::GetUID(spread), kFalse, kGuideViewThreshold,
              colorIndex, weight);
    data->SetLocked(kFalse);
    return CmdUtils::ProcessCommand(&cmd);
}

// The caller's reference is assigned only in the last step, after the command has succeeded and
// returned an item.
int32 CreateDocument(UIDRef& document, const PMReal& width, const PMReal& height, int32 startPage,
                     int32 pagesPerSpread, const PMReal& marginTop, const PMReal& marginLeft,
                     const PMReal& marginBottom, const PMReal& marginRight, int32 columns,
                     int32 gutter, bool16 vertical, int32 intent, const PMRect& bleed,
                     int32 showWindow) {
    NewDocCmd cmd;
    NewDocCmdData* data = cmd.GetData();
    if (!data) return 1;
    data->SetPageSize(width, height, 1.0, 1.0, 0);
    data->SetPageCount(1);
    data->SetStartPageNumber(startPage);
    data->SetPagesPerSpread(pagesPerSpread);
    data->SetMargins(marginTop, marginLeft, marginBottom, marginRight);
    // The direction flag is inverted here: a true vertical reaches the host as kFalse.
    data->SetColumns(columns, vertical ? kFalse : kTrue, static_cast<PMReal>(gutter));
    data->SetIntent(intent);
    // The rectangle serves as four separate bleed amounts, not as an area. They go left, top,
    // right, bottom, while the margins above go top, left, bottom, right; a mix-up would still
    // compile.
    data->SetBleed(bleed.Left(), bleed.Top(), bleed.Right(), bleed.Bottom());
    data->SetShowWindow(showWindow);
    // A command that succeeds but lists no item counts as a failure, since GetRef(0) needs an
    // entry.
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty()) return 1;
    document = cmd.GetItemList().GetRef(0);
    return 0;
}

// Success of the command alone is not enough: the opened window is queried as well, and a null
// result gives 1.
int32 OpenLayoutWindow(const UIDRef& document) {
    OpenLayoutCmd cmd;
    cmd.SetItemList(UIDList(document));
    OpenLayoutCmdData* data = cmd.GetData();
    if (!data || CmdUtils::ProcessCommand(&cmd) != kSuccess) return 1;
    InterfacePtr<ILayoutView> window(data->QueryOpenedWindow());
    return window ? 0 : 1;
}

// Call this before CreateGuideAtPoint when the guide belongs in a document that is not in front.
[[nodiscard]] ErrorCode RunDocumentCommand(const UIDRef& document) {
    ActivateDocumentCmd cmd;
    cmd.SetItemList(UIDList(document));
    return CmdUtils::ProcessCommand(&cmd);
}
