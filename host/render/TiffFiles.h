#pragma once
// TIFF pictures through libtiff: read for drawing, written in any colour family.

#include "host/render/PictureFiles.h"
#include "host/render/RasterImage.h"
#include "host/render/RasterRows.h"

#include <cstdio>
#include <optional>

namespace qhost {

// The size in the first directory; nothing for a damaged file.
[[nodiscard]] std::optional<PictureSize> ReadTiffSize(FILE* file);
// The first image as a cairo surface; null for damaged files and for
// pictures beyond the bounds pictures are held to.
PictureSurface DecodeTiff(FILE* file);

// Writes the picture uncompressed, one strip per 64 kB, with its resolution
// in pixels per inch and its alpha as an unassociated extra sample.
// kFailure when libtiff or the stream fails.
[[nodiscard]] ErrorCode WriteTiff(const RasterRows& image, FILE* out);
[[nodiscard]] ErrorCode WriteTiff(const RasterImage& image, FILE* out);

} // namespace qhost
