#pragma once
// JPEG output of an opaque cairo image through libjpeg.

#include "host/base/Types.h"

#include <cairo.h>

#include <cstdio>

namespace qhost {

// Writes an ARGB32 or RGB24 image surface (alpha ignored: paint an opaque
// background first) as a baseline JPEG of the given quality (1..100), with the
// resolution in its density fields. kFailure when libjpeg reports an error.
[[nodiscard]] ErrorCode WriteJpeg(cairo_surface_t* image, FILE* out, int32 quality,
                                  PMReal resolution);

} // namespace qhost
