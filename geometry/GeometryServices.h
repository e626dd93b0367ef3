#pragma once
// What the geometric drawings offer subsystem 1's drawing dialog: the
// commands behind its buttons and the motif points its observer keeps.
// Commands that read the panel return 0 when drawn and 1 to roll back.

#include "geometry/PathPointPicks.h"
#include "host/base/PMString.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/ui/Widgets.h"

class IPanelControlData;

// The points B and C that the user picks on a motif path item: the two
// anchors by which the motif drawings lay a copy of the item onto each tile.
// The dialog's observer keeps four pairs of them, two for each of its two
// motif panels; a panel's gate widget is enabled while all four of its
// points are picked on items that still exist.

// One picked point: unset while its item is kInvalidUIDRef. The position is
// the anchor on the pasteboard when it was picked.
struct BcPoint {
    UIDRef item = kInvalidUIDRef;
    PMPoint point{0, 0};
    PathPointIndex index{0, 0};
};

struct BcPair {
    BcPoint b, c;
};

// A motif panel's gate and its two pairs.
struct BcGate {
    WidgetID widget;
    const BcPair* first;
    const BcPair* second;
};

// Whether all four points of a panel are set on items that still exist.
bool PanelPointsExist(const BcPair& first, const BcPair& second);

// Takes the one anchor the user has selected on one path item as `point`:
// the button then reads `ready`, else `failure` and the point is unset. Both
// gates are disabled first and enabled again after a successful pick when
// their panels are complete. A partner point whose item is gone counts as
// unset; a point on another item than its set partner, or on the partner's
// position, is refused. Changes nothing in the document.
void PickBcPoint(IPanelControlData* panel, const WidgetID& button, BcPoint& point,
                 const BcPoint& partner, const PMString& ready, const PMString& failure,
                 const BcGate (&gates)[2]);

// Whether the item is still in a document that is still open.
bool ItemExists(const UIDRef& item);

// The motif drawings of the drawing dialog: a Penrose tiling over the first
// selected page item's box, with a copy of a motif item on every tile, laid
// so that the motif's picked point B sits on the start of a segment of the
// tile and its point C on the end. The rhomb drawing uses the long diagonal
// of thin and thick rhombs, the triangle drawing the base of the acute and
// obtuse half-rhomb triangles.

// 0 when drawn; 1 after a refusal (with an alert), a failure or a cancel.
// When a motif item or one of its picked points is gone, both pairs are
// cleared and their pick buttons say so.
[[nodiscard]] int32 DrawMotifsOnRhombs(IPanelControlData* panel, BcPair& thin, BcPair& thick);
[[nodiscard]] int32 DrawMotifsOnTriangles(IPanelControlData* panel, BcPair& acute, BcPair& obtuse);

// The kite and dart containers of the drawing dialog: "Add Containers" draws
// a Penrose dart and kite at the centre of the front view, and the kite and
// dart tiling over the first selected page item's box takes a copy of the
// matching container on every tile.

// The dart and the kite with short edges of a sixth of the smaller side of
// the page under the view's centre, sharing their side vertices and the
// centre; written to `dart` and `kite` only when both were made. 0 when made,
// 1 when no spread or page lies under the view's centre or the host made no item.
[[nodiscard]] int32 AddContainers(UIDRef& dart, UIDRef& kite);

// Opens two template documents, the kite's and then the dart's, each one
// page exactly the size of its tile (long edges 1000 points), with the tile's
// outline and ruler guides on its edges, its axis and the axis's two
// golden-section points. 0 when both were drawn (or a new document showed no
// page to draw on); 1 after a failure, with the documents made by this call
// closed again.
[[nodiscard]] int32 AddTemplates();

// Reads the edge and the tiling's parity from the panel. 0 when every tile
// took its copy; 1 after a refusal (with an alert), a failure or a cancel.
[[nodiscard]] int32 FillTilingFromContainers(IPanelControlData* panel, const UIDRef& dart,
                                             const UIDRef& kite);

// Reads the settings from the panel; 0 when finished, 1 to roll back.
[[nodiscard]] int32 DrawPenroseTiling(IPanelControlData* panel);

// Reads periods, width, amplitude, wave kind and subdivision from the panel;
// 0 when the wave was drawn, 1 (after an alert for a bad value) to roll back.
[[nodiscard]] int32 DrawCosineCurve(IPanelControlData* panel);

// The rhombus of side W / 6 (W the spread's width) centred on the view's
// centre; 1 when no spread lies there.
[[nodiscard]] int32 DrawRhombusAtViewCentre(const PMReal& angle);

// The isosceles triangle of legs W / 6 whose base runs from the view's
// centre to the right, apex above; 1 when no spread lies there.
[[nodiscard]] int32 DrawTriangleAtViewCentre(const PMReal& apexAngle);

// Reads the settings from the panel; 0 when drawn, 1 to roll back.
[[nodiscard]] int32 DrawVoronoiDelaunay(IPanelControlData* panel);
