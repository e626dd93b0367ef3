#pragma once
// The frame-creation panel's geometric operations: named items on one page
// pass their places on, a copy of an arrow item is laid along a selected line,
// and ovals or rectangles are put behind the named items. Each runs inside the
// caller's sequence and returns 0 on success; nothing is undone here, the
// caller rolls back on anything else.

#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "items/ItemsServices.h"

// Swaps centres, parents and stacking positions.
[[nodiscard]] ErrorCode SwapItemPlaces(const UIDRef& a, const UIDRef& b);

[[nodiscard]] ErrorCode LayArrowAlongLine(const UIDRef& arrow, const UIDRef& line,
                                          const PMReal& width);
[[nodiscard]] ErrorCode ApplyItemListCommand(const UIDList& items, bool16 value);

UIDRef CreateRectangleAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                             const UIDRef& parent);
// The rectangle's box widened by √2 about its centre: the oval passes through
// the grown rectangle's corners.
UIDRef CreateOvalAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                        const UIDRef& parent);
[[nodiscard]] ErrorCode PlaceBehindItem(const UIDRef& newItem, const UIDRef& item);
