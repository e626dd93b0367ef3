#pragma once
// Picture files read for drawing: PNG through cairo, JPEG through libjpeg.
// Anything else, and any damaged file, reads as nothing.

#include "host/base/Types.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

namespace qhost {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using PictureSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

enum class PictureKind { kNone, kPNG, kJPEG };

// The kind the file's first bytes announce (not its name).
PictureKind SniffPicture(const std::string& path);

struct PictureSize {
    int32 width = 0;
    int32 height = 0;
};

// The pixel size of a PNG or JPEG file; nothing for other or damaged files.
std::optional<PictureSize> ReadPictureSize(const std::string& path);

// The decoded picture as a cairo image surface; null for other or damaged files.
PictureSurface DecodePicture(const std::string& path);

} // namespace qhost
