#pragma once
// The shapes of a character pattern: the selected items other than the key
// text frame, highest position among their parent's children first. Row k of
// the dialog answers shape k, and the row shows the shape's name.

#include "host/base/PMString.h"
#include "host/base/UID.h"

// Items of equal position keep their order in the selection, so the rows and
// the creation always agree.
UIDList SortPatternShapes(const UIDList& selection, const UIDRef& key);
// The item's name; an unnamed item is named by its kind and position.
PMString PatternShapeLabel(const UIDRef& item);
