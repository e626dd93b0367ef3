#pragma once
// What the geometric drawings offer the rest of the plug-in: the frame's
// drawing dialog gets the commands behind its buttons and the motif points
// its observer keeps (commands that read the panel return 0 when drawn and 1
// to roll back); the other drawings and the binding dialog get the shape,
// path and layout helpers at the end.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMPolygon4.h"
#include "host/base/PMString.h"
#include "host/base/PathPoint.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/ui/Widgets.h"

#include <optional>
#include <utility>

class IDocument;
class IPanelControlData;
class ITextModel;

using PathPointIndex = std::pair<int32, int32>; // path index, point index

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

// ----- The shape, path and layout helpers the other drawings take

// The box of one composed character's glyph as a quadrilateral in pasteboard
// coordinates: rotated, skewed or scaled frames give a non-rectangular quad.
// The empty polygon (four points at the origin) without a model, for text
// not composed (overset, outside the story, in no frame) and for a glyph
// without ink (a space, a break).
PMPolygon4 GetCharacterQuad(const ITextModel* model, int32 index);

// A path item of the path points (pasteboard coordinates) under the parent,
// closed or open; kInvalidUIDRef when the host makes none.
UIDRef CreatePathItemUnder(const UIDRef& parent, const K2Vector<PMPathPoint>& points, bool closed);
int32 GetIndexInParent(const UIDRef& item);

// One point list per path of the item, in pasteboard coordinates, appended;
// each curve sampled at the parameter step.
void FlattenPathToPoints(const UIDRef& item, K2Vector<K2Vector<PMPoint>>& lists, double step);

// Negative for rings running clockwise on the page (y down).
PMReal ComputePolygonArea(const K2Vector<PMPoint>& points);
// The lists of an item's paths and their areas: paths of the first path's
// orientation are outlines, the others holes; the last one holding p decides.
// Points on an outline are not inside.
bool IsPointInShape(const K2Vector<K2Vector<PMPoint>>& lists, const K2Vector<PMReal>& areas,
                    const PMPoint& p);

// Where the drawings at the centre of the front view put their items.
struct ViewCentrePlace {
    UIDRef parent;          // the spread's layer of the active layer
    PMPoint centre;         // of the front view, on the pasteboard
    PMReal spreadWidth = 0; // of the spread's pages
};
// Nothing when no spread lies under the centre of the front view.
std::optional<ViewCentrePlace> FindViewCentrePlace();

// Writes the selection's key item into key (kInvalidUIDRef when there is
// none, and then items stays as it was); otherwise appends every other
// selected page item, in selection order, to items.
void GetSelectionWithoutKeyItem(UIDList& items, UIDRef& key);
// The document's active layer; the invalid reference when it has none.
UIDRef GetActiveLayer(IDocument* document);
