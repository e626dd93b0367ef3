#pragma once
// Matrices from an item's inner coordinates to its parent, its spread and the
// pasteboard. An object without ITransform (a spread layer) counts as identity.

#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/object/IPMUnknown.h"

class ILayoutView;

PMMatrix InnerToParentMatrix(const IPMUnknown* item);
// Up to and including the spread's own transform.
PMMatrix InnerToPasteboardMatrix(const IPMUnknown* item);
// Up to the spread, without the spread's own transform.
PMMatrix InnerToSpreadMatrix(const IPMUnknown* item);
// The same from a reference; identity when the object does not exist.
PMMatrix InnerToPasteboardMatrix(const UIDRef& item);
PMMatrix InnerToParentMatrix(const UIDRef& item);
PMMatrix InnerToSpreadMatrix(const UIDRef& item);
// A rectangle of the view's window coordinates in pasteboard coordinates.
PMRect TransformInnerRectToPasteboard(const ILayoutView* view, const PMRect& r);
// The item's bounding box in pasteboard coordinates; an empty rect without geometry.
PMRect GetPasteboardBounds(const UIDRef& item);
