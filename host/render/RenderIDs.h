#pragma once
// IDs of the drawing area (0x1600..0x16FF).

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 R = kRenderBase;
}

// The graphics port: the drawing interface of a view port, an adornment's
// drawing context or an offscreen recording.
constexpr PMIID IID_IGRAPHICSPORT = qhost::ids::R + 1;
// What an adornment class draws with the items that carry it.
constexpr PMIID IID_IADORNMENTSHAPE = qhost::ids::R + 2;

// The port that records what is drawn on it into a display list.
constexpr ImplementationID kDisplayListPortImpl = qhost::ids::R + 1;
