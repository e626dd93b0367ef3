#pragma once
// Path points as the drawing dialog reads them: the anchors the user has
// selected with the direct-selection tool. Single anchors of a path item and
// moving points come from the adornments' path functions.

#include "adornments/AdornmentsServices.h"
#include "geometry/GeometryServices.h"
#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PathPoint.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

#include <utility>

// One list per item of the selected anchors, in pasteboard coordinates, and
// in `indices` (when given) their (path, point) indices in parallel; the
// selected items go to `items` when given. Empty when nothing is selected or
// the selection no longer stands for what the user selected. An item without
// path geometry ends the walk: only the items before it have lists.
K2Vector<K2Vector<PMPathPoint>> GetSelectedPathPoints(UIDList* items,
                                                      K2Vector<K2Vector<PathPointIndex>>* indices);

// Whether the item is a path that still has that point.
bool16 PathPointExists(const UIDRef& item, int32 pathIndex, int32 pointIndex);
bool16 PathPointExists(const UIDRef& item, const PathPointIndex& index);
