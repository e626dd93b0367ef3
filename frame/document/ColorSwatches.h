#pragma once
// Colours and swatches: component values, conversion to another colour space,
// new process colours in the front document's swatch list, and fills.
// Colour-space codes: kPMCsCalRGB (5) and kPMCsCalCMYK (6).

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/model/ModelCommands.h"

void GetColorComponents(const UIDRef& colour, K2Vector<PMReal>& values, int32& space);
K2Vector<PMReal> GetColorValuesInSpace(const UIDRef& colour, int32 space, int32 passThrough);
[[nodiscard]] ErrorCode CreateCmykSwatch(const PMReal& c, const PMReal& m, const PMReal& y,
                                         const PMReal& k, UID* newColour);
[[nodiscard]] ErrorCode CreateRgbSwatch(const PMReal& r, const PMReal& g, const PMReal& b,
                                        UID* newColour);
[[nodiscard]] ErrorCode ApplyFillSwatch(const UIDRef& item, const UID& swatch);
[[nodiscard]] ErrorCode ApplyGraphicAttribute(const UIDRef& item,
                                              const GraphicAttribute& attribute);
