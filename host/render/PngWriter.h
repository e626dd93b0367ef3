#pragma once
// PNG output through libpng, with the resolution recorded (a pHYs chunk:
// readers otherwise take 72 or nothing).

#include "host/base/Types.h"
#include "host/render/RasterRows.h"

#include <cairo.h>

#include <cstdio>

namespace qhost {

// Writes RGB rows, with their alpha when they have one; kInvalidParameterError
// for another colour family, no rows or a resolution that is not positive.
[[nodiscard]] ErrorCode WritePng(const RasterRows& rows, FILE* out);
// Writes an ARGB32 or RGB24 surface, as RGB when no pixel is transparent.
[[nodiscard]] ErrorCode WritePng(cairo_surface_t* surface, PMReal resolution, FILE* out);

} // namespace qhost
