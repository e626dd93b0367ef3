#pragma once
// Placing a copy of a template item onto a shape: turned so that its upward
// direction runs from one vertex of the shape to another, and moved so that
// its reference point sits on the first of them.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

// Points from vertex 2 towards vertex 0; needs three points. 0 or 1.
[[nodiscard]] int32 AlignItemToPoints20(const K2Vector<PMPoint>& points, const UIDRef& item,
                                        const PMPoint& reference);
// Points from vertex 1 towards vertex 3; needs four points. 0 or 1.
[[nodiscard]] int32 AlignItemToPoints13(const K2Vector<PMPoint>& points, const UIDRef& item,
                                        const PMPoint& reference);
// Degrees from −180 to 180; 90 when b lies straight below a on the page.
double GetDirectionAngle(const PMPoint& a, const PMPoint& b);

// A ruler guide through the point on the spread under it in the front view,
// in that spread's layer of the document layer, placed from the centre of the
// page under the point; `colorIndex` and `weight` as the host's guides take
// them. 0, 1 when no view, spread, layer or page is there, else the host
// command's error code.
[[nodiscard]] ErrorCode CreateGuideAtPoint(const PMPoint& point, const UIDRef& documentLayer,
                                           bool horizontal, int32 colorIndex, int32 weight);
// A new document of one page of the size, brought to the front; the other
// settings are passed to the host as they stand (start page, pages per
// spread, margins, columns, their direction negated and gutter, intent,
// bleed, window). 0 with the document written to `document`, else 1 and
// `document` as it was.
[[nodiscard]] int32 CreateDocument(UIDRef& document, const PMReal& width, const PMReal& height,
                                   int32 startPage, int32 pagesPerSpread, const PMReal& marginTop,
                                   const PMReal& marginLeft, const PMReal& marginBottom,
                                   const PMReal& marginRight, int32 columns, int32 gutter,
                                   bool16 vertical, int32 intent, const PMRect& bleed,
                                   int32 showWindow);
// Opens the document's layout window: 0 when the host opened one, else 1.
[[nodiscard]] int32 OpenLayoutWindow(const UIDRef& document);
// Makes the document the front one, whose view the layout utilities use.
[[nodiscard]] ErrorCode RunDocumentCommand(const UIDRef& document);
