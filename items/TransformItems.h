#pragma once
// Transforms the selected page items together: turns each of them, lines
// them up from the key item with a fixed step, sets them on a circle,
// distributes them between the outermost ones and moves them all by an
// offset, in that order, on the selection sorted as asked.

#include "host/base/PMRect.h"
#include "host/base/UID.h"

// A reference proxy's point (0–8, 4 the centre) as a point of an item's
// bounds; anything else is the centre.
PMRect::PointIndex ProxyToRectPoint(int32 proxyPoint);

struct TransformSettings {
    enum class Sort { kNone, kByX, kByY, kByUID };
    Sort sort = Sort::kByUID;
    bool reverse = false;

    bool rotate = false;
    int32 rotateProxy = 4;
    PMReal angle = 0;
    bool addAngle = false;

    bool arrange = false;
    int32 arrangeProxy = 4;
    PMReal stepX = 0, stepY = 0;

    bool circle = false;
    bool aroundKeyItem = false; // else about the centre of all items
    bool keepCircleTurn = false;
    PMReal radius = 0, startAngle = 0;

    bool distribute = false;
    bool horizontally = false, vertically = false;
    int32 distributeProxy = 4;

    bool offset = false;
    PMReal dx = 0, dy = 0;
};

// The whole transform on the front document's layout selection; 0 also for
// an empty selection, 1 at the first failing operation.
[[nodiscard]] ErrorCode TransformItems(const TransformSettings& settings);

[[nodiscard]] ErrorCode RotateEachItem(const TransformSettings& settings, const UIDList& items);
[[nodiscard]] ErrorCode ArrangeFromKeyItem(const TransformSettings& settings, const UIDList& items,
                                           const UIDRef& key);
[[nodiscard]] ErrorCode ArrangeOnCircle(const TransformSettings& settings, const UIDList& items,
                                        const UIDRef& key);
[[nodiscard]] ErrorCode DistributeItems(const TransformSettings& settings, const UIDList& items);
[[nodiscard]] ErrorCode DistributeHorizontally(const UIDList& items, PMRect::PointIndex point);
[[nodiscard]] ErrorCode DistributeVertically(const UIDList& items, PMRect::PointIndex point);
[[nodiscard]] ErrorCode MoveAllByOffset(const TransformSettings& settings, const UIDList& items);
