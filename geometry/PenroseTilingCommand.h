#pragma once
// The drawing dialog's "Penrose Tiling" command: one of ten Penrose tilings
// over the first selected item's box, as plain path items or filled by kind
// with swatches of the colour group "Quorvane_Penrose".

#include "geometry/GeometryServices.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

#include <functional>

using PolygonProducer = std::function<K2Vector<K2Vector<PMPoint>>(
    const PMReal&, K2Vector<K2Vector<PMPoint>>*, K2Vector<K2Vector<PMPoint>>*)>;

// Two kinds drawn red then yellow under the parent; 1 on a cancel or failure.
[[nodiscard]] int32 DrawTwoKindTiling(const PolygonProducer& producer, const UIDRef& parent,
                                      const UIDRef& colourGroup, const PMReal& size);
