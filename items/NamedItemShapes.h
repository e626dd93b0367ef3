#pragma once
// The frame-creation panel's geometric operations: named items on one page
// pass their places on, a copy of an arrow item is laid along a selected line,
// and ovals or rectangles are put behind the named items. Each runs inside the
// caller's sequence and returns 0 on success; nothing is undone here, the
// caller rolls back on anything else.

#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"

// With the named item under the selection's first item chosen, every named
// item from it on takes the place of the one before it, and it takes the last
// one's (named items of that page, by UID).
[[nodiscard]] ErrorCode ExchangeNamedItems(const PMString& name);
// Swaps centres, parents and stacking positions.
[[nodiscard]] ErrorCode SwapItemPlaces(const UIDRef& a, const UIDRef& b);

// With a straight line and another item selected: a copy of `arrowTemplate`
// in the other item's parent, `width` wide and as long as the line, its top
// middle on the line's end, pointing along it; the line is deleted. Alerts
// "Wrong num" unless exactly two items are selected.
[[nodiscard]] ErrorCode CreateArrowAlongLine(const UIDRef& arrowTemplate, const PMReal& width);
[[nodiscard]] ErrorCode LayArrowAlongLine(const UIDRef& arrow, const UIDRef& line,
                                          const PMReal& width);
[[nodiscard]] ErrorCode ApplyItemListCommand(const UIDList& items, bool16 value);

// An oval (or a rectangle) grown by the margins around every named item, just
// behind it in its parent, with the object style.
[[nodiscard]] ErrorCode CreateBackgroundShapes(const PMString& name, bool16 oval,
                                               const PMReal& marginX, const PMReal& marginY,
                                               const UID& objectStyle);
UIDRef CreateRectangleAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                             const UIDRef& parent);
// The rectangle's box widened by √2 about its centre: the oval passes through
// the grown rectangle's corners.
UIDRef CreateOvalAround(const UIDRef& item, const PMReal& marginX, const PMReal& marginY,
                        const UIDRef& parent);
[[nodiscard]] ErrorCode PlaceBehindItem(const UIDRef& newItem, const UIDRef& item);
