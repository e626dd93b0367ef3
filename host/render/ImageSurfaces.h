#pragma once
// The image surfaces of whole pages and placed pictures: tens of megabytes
// each, every byte of which is written once just after it is made. A large
// one has its pixels mapped on their own, aligned to huge pages and asked to
// be backed by them (host/base/HugePages.h); a small one is cairo's own.

#include "host/base/Types.h"

#include <cairo.h>

namespace qhost {

// A cleared cairo image surface of the format and size, as
// cairo_image_surface_create makes it (a surface in error when it cannot be
// made); the caller destroys it.
cairo_surface_t* CreateImageSurface(cairo_format_t format, int32 width, int32 height);

} // namespace qhost
