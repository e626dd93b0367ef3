#pragma once
// Page-item geometry and transforms: bounding boxes in four spaces, single
// points of a box, moves, rotations, skews, scales, resizes, fitting frames,
// the front view's area, the spread under a point, and orderings of item lists.
// Points and rectangles are pasteboard coordinates (y grows downwards); angles
// are degrees, counter-clockwise on the screen, so rotation and skew matrices
// are built from the negated angle. Nothing here alerts.

#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/base/UID.h"

class ISpread;

PMReal GetItemExtent(const UIDRef& item, bool16 height);
PMPoint GetItemBoundsPoint(const UIDRef& item, PMRect::PointIndex index);
// Space 0 pasteboard, 1 inner, 2 parent, 3 spread; anything else pasteboard.
PMRect GetItemBounds(const UIDRef& item, int32 space);
PMRect GetItemUnrotatedBounds(const UIDRef& item);

[[nodiscard]] ErrorCode MoveItemBy(const UIDRef& item, const PMReal& dx, const PMReal& dy,
                                   const PMPoint& refPoint);
[[nodiscard]] ErrorCode MoveItemFromTo(const UIDRef& item, const PMPoint& from, const PMPoint& to);
[[nodiscard]] ErrorCode RotateItem(const UIDRef& item, const PMPoint& refPoint, PMReal angle);
[[nodiscard]] ErrorCode SetItemRotation(const UIDRef& item, const PMPoint& refPoint, PMReal angle);
[[nodiscard]] ErrorCode SetItemSkew(const UIDRef& item, const PMPoint& refPoint, PMReal angle);
[[nodiscard]] ErrorCode ScaleItem(const UIDRef& item, const PMReal& sx, const PMReal& sy,
                                  const PMPoint& refPoint);
[[nodiscard]] ErrorCode ResizeItem(const UIDRef& item, const PMPoint& refPoint, PMReal width,
                                   PMReal height);
[[nodiscard]] ErrorCode ResizeItemsTo(const UIDRef& item, const PMPoint& refPoint, PMReal width,
                                      PMReal height);
[[nodiscard]] ErrorCode FitFrameToContent(const UIDRef& item, bool16 twice);

PMRect GetFrontViewBounds();
// The spread under the centre, with a reference the caller releases; nil when none.
ISpread* QuerySpreadAtViewCenter();
ISpread* QuerySpreadAtRectCenter(const PMRect& rect);
UIDRef GetSpreadLayerAtPoint(const PMPoint& point, const UIDRef& documentLayer);
// The spread's layer of the document layer; the invalid reference when either is missing.
UIDRef GetSpreadLayerOfDocumentLayer(ISpread* spread, const UIDRef& documentLayer);

void SortUIDList(UIDList& list, bool16 descending);
void SortItemsByPosition(UIDList& list, bool16 byX, bool16 reverse);
void SortItemsByReferencePoint(UIDList& list, bool16 byX, PMRect::PointIndex index, bool16 reverse);
