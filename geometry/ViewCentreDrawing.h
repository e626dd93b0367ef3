#pragma once
// The drawing dialog's commands that draw at the centre of the front view:
// one cosine or sine wave, and the seed shapes of the Penrose tilings (the
// two rhombs and the two golden triangles). Each new item goes onto the
// spread under the view's centre, in that spread's layer of the active layer.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

#include <optional>

class IPanelControlData;

// More periods than this make a path that nobody can edit any more.
constexpr int32 kMaxWavePeriods = 1000;

struct ViewCentrePlace {
    UIDRef parent;          // the spread's layer of the active layer
    PMPoint centre;         // of the front view, on the pasteboard
    PMReal spreadWidth = 0; // of the spread's pages
};
// Nothing when no spread lies under the centre of the front view.
std::optional<ViewCentrePlace> FindViewCentrePlace();

// Reads periods, width, amplitude, wave kind and subdivision from the panel;
// 0 when the wave was drawn, 1 (after an alert for a bad value) to roll back.
int32 DrawCosineCurve(IPanelControlData* panel);
// The rhombus of side W / 6 (W the spread's width) centred on the view's
// centre; 1 when no spread lies there.
int32 DrawRhombusAtViewCentre(const PMReal& angle);
// The isosceles triangle of legs W / 6 whose base runs from the view's
// centre to the right, apex above; 1 when no spread lies there.
int32 DrawTriangleAtViewCentre(const PMReal& apexAngle);
