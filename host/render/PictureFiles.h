#pragma once
// Picture files read for drawing: PNG through cairo, JPEG through libjpeg,
// TIFF through libtiff and GIF through giflib.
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

enum class PictureKind { kNone, kPNG, kJPEG, kTIFF, kGIF };

// Pictures are read from regular files only: a pipe or a device named as a
// picture would block drawing or never end. Their pixel count is bounded, so
// that a header claiming a huge size cannot take the memory a decode needs.
constexpr int64 kMaxPicturePixels = 40'000'000;

// The kind the file's first bytes announce (not its name); kNone for what is
// not a regular file.
PictureKind SniffPicture(const std::string& path);

struct PictureSize {
    int32 width = 0;
    int32 height = 0;
};

// Whether a picture of that size may be decoded: within cairo's side limit
// and kMaxPicturePixels.
[[nodiscard]] bool PictureWithinBounds(PictureSize size);

// The pixel size of a picture file, read from its header; nothing for
// other or damaged files.
[[nodiscard]] std::optional<PictureSize> ReadPictureSize(const std::string& path);

// The decoded picture as a cairo image surface; null for other or damaged
// files and for pictures above kMaxPicturePixels. Given the size it is drawn
// at (in device pixels), a JPEG is decoded at the smallest of its reduced
// sizes that still covers it, so a huge photo in a small frame costs little.
// A JPEG's size is checked before anything is decoded, its scans are
// counted and libjpeg's memory is bounded; when it is refused, `why` says so.
PictureSurface DecodePicture(const std::string& path, PictureSize drawn = {},
                             std::string* why = nullptr);

} // namespace qhost
