#pragma once
// The drawing dialog's commands that draw at the centre of the front view:
// one cosine or sine wave, and the seed shapes of the Penrose tilings (the
// two rhombs and the two golden triangles). Each new item goes onto the
// spread under the view's centre, in that spread's layer of the active layer.

#include "geometry/GeometryServices.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

#include <optional>

// More periods than this make a path that nobody can edit any more.
constexpr int32 kMaxWavePeriods = 1000;
