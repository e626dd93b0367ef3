#pragma once
// Colours of the geometric drawings: CMYK process swatches of the front
// document gathered in a named colour group, fills of drawn items, and the
// check that a remembered item is still there. Nothing here alerts; errors
// are 0 for success, 1 for a failure found here, else the host command's code.

#include "geometry/GeometryServices.h"
#include "host/base/PMString.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

// The swatch of the name (an empty name: the host's name made from the
// values), made as a CMYK process colour in the front document and put into
// the group (none for kInvalidUIDRef) when missing. Values are percentages.
[[nodiscard]] ErrorCode FindOrCreateCmykSwatch(const PMReal& c, const PMReal& m, const PMReal& y,
                                               const PMReal& k, const PMString& name, UID& swatch,
                                               const UIDRef& colourGroup);
// The front document's colour group of the name, made at the end of the list
// when missing; kInvalidUIDRef without a front document.
UIDRef FindOrCreateColorGroup(const PMString& name);
// Stops at the first item that cannot be filled and returns its code.
[[nodiscard]] ErrorCode ApplyFillSwatchToItems(const UIDList& items, const UID& swatch);
// The name the host gives a CMYK colour made without a name.
PMString CmykValueName(const PMReal& c, const PMReal& m, const PMReal& y, const PMReal& k);
