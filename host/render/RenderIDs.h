#pragma once
// IDs of the drawing area (0x1600..0x16FF).

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 R = kRenderBase;
}

// The graphics port's ID (R + 1) stands in host/graphics/GraphicsIDs.h.

// What an adornment class draws with the items that carry it.
constexpr PMIID IID_IADORNMENTSHAPE = qhost::ids::R + 2;

// The port that records what is drawn on it into a display list.
constexpr ImplementationID kDisplayListPortImpl = qhost::ids::R + 1;
