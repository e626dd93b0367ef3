#pragma once
// PNG output of a cairo image, with its resolution recorded.

#include "host/base/Types.h"

#include <cairo.h>

#include <cstdio>

namespace qhost {

// Writes the surface as cairo does, adding a pHYs chunk with the resolution
// (cairo writes none, and readers then take 72 or nothing).
[[nodiscard]] ErrorCode WritePng(cairo_surface_t* surface, PMReal resolution, FILE* out);

} // namespace qhost
