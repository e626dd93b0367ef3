#pragma once
// The motif drawings of the drawing dialog: a Penrose tiling over the first
// selected page item's box, with a copy of a motif item on every tile, laid
// so that the motif's picked point B sits on the start of a segment of the
// tile and its point C on the end. The rhomb drawing uses the long diagonal
// of thin and thick rhombs, the triangle drawing the base of the acute and
// obtuse half-rhomb triangles.

#include "geometry/BcPoints.h"

class IPanelControlData;

// 0 when drawn; 1 after a refusal (with an alert), a failure or a cancel.
// When a motif item or one of its picked points is gone, both pairs are
// cleared and their pick buttons say so.
int32 DrawMotifsOnRhombs(IPanelControlData* panel, BcPair& thin, BcPair& thick);
int32 DrawMotifsOnTriangles(IPanelControlData* panel, BcPair& acute, BcPair& obtuse);
