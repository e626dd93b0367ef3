#pragma once
// IDs of the drawing vocabulary. The graphics port keeps the number it has
// always had in the drawing area's range, so that nothing recorded with it
// changes.

#include "host/object/HostIDs.h"

// The graphics port: the drawing interface of a view port, an adornment's
// drawing context or an offscreen recording.
constexpr PMIID IID_IGRAPHICSPORT = qhost::ids::kRenderBase + 1;
