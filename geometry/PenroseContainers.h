#pragma once
// The kite and dart containers of the drawing dialog: "Add Containers" draws
// a Penrose dart and kite at the centre of the front view, and the kite and
// dart tiling over the first selected page item's box takes a copy of the
// matching container on every tile.

#include "host/base/Types.h"
#include "host/base/UID.h"

class IPanelControlData;

// The dart and the kite with short edges of a sixth of the smaller side of
// the page under the view's centre, sharing their side vertices and the
// centre; written to `dart` and `kite` only when both were made. 0 when made,
// 1 when no spread or page lies under the view's centre or the host made no item.
int32 AddContainers(UIDRef& dart, UIDRef& kite);

// Opens two template documents, the kite's and then the dart's, each one
// page exactly the size of its tile (long edges 1000 points), with the tile's
// outline and ruler guides on its edges, its axis and the axis's two
// golden-section points. 0 when both were drawn (or a new document showed no
// page to draw on); 1 after a failure, with the documents made by this call
// closed again.
int32 AddTemplates();

// Reads the edge and the tiling's parity from the panel. 0 when every tile
// took its copy; 1 after a refusal (with an alert), a failure or a cancel.
int32 FillTilingFromContainers(IPanelControlData* panel, const UIDRef& dart, const UIDRef& kite);
