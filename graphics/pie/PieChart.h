#pragma once
// Drawing a pie or ring chart at the centre of the front view: one closed
// path item per entry above 1e-8, each with its entry's object style, on the
// spread under the view's centre in its layer of the active layer. The
// caller runs these inside the sequence "Pie" and rolls it back on a
// non-zero result.

#include "host/base/Types.h"
#include "host/base/UID.h"

#include <vector>

class IPanelControlData;

struct PieEntry {
    PMReal value = 0;
    UID style; // kInvalidUID: drawn with the host's default look
};

struct PieShape {
    PMReal radiusA = 0, radiusB = 0; // either may be the outer one
    PMReal growth = 0;               // extra radius per unit of value and share
};

// Appends each item made to `drawn`, also when a later one fails. 0 when the
// whole chart was drawn, 1 after a refusal (with an alert) or a failure.
int32 DrawPieEntries(const std::vector<PieEntry>& entries, const PieShape& shape, UIDList& drawn);
// The same from the panel's entry list and boxes.
int32 DrawPieChart(IPanelControlData* panel, UIDList& drawn);
// Deletes the items of `remembered` that still exist, then draws.
int32 RedrawPieChart(IPanelControlData* panel, const UIDList& remembered, UIDList& drawn);
