#pragma once
// Transforms the selected page items together: turns each of them, lines
// them up from the key item with a fixed step, sets them on a circle,
// distributes them between the outermost ones and moves them all by an
// offset, in that order, on the selection sorted as asked.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "items/ItemsServices.h"

// A reference proxy's point (0–8, 4 the centre) as a point of an item's
// bounds; anything else is the centre.
PMRect::PointIndex ProxyToRectPoint(int32 proxyPoint);

[[nodiscard]] ErrorCode RotateEachItem(const TransformSettings& settings, const UIDList& items);
[[nodiscard]] ErrorCode ArrangeFromKeyItem(const TransformSettings& settings, const UIDList& items,
                                           const UIDRef& key);
[[nodiscard]] ErrorCode ArrangeOnCircle(const TransformSettings& settings, const UIDList& items,
                                        const UIDRef& key);
[[nodiscard]] ErrorCode DistributeItems(const TransformSettings& settings, const UIDList& items);
[[nodiscard]] ErrorCode DistributeHorizontally(const UIDList& items, PMRect::PointIndex point);
[[nodiscard]] ErrorCode DistributeVertically(const UIDList& items, PMRect::PointIndex point);
[[nodiscard]] ErrorCode MoveAllByOffset(const TransformSettings& settings, const UIDList& items);
