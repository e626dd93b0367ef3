#pragma once
// GIF pictures through giflib: the first image read for drawing, and
// pictures written with a palette of their own.

#include "host/render/PictureFiles.h"
#include "host/render/RasterImage.h"

#include <cstdio>
#include <optional>

namespace qhost {

// The logical screen's size; nothing for a damaged file.
[[nodiscard]] std::optional<PictureSize> ReadGifSize(FILE* file);
// The first image on its logical screen, its transparent colour clear;
// null for damaged files and pictures beyond the bounds.
PictureSurface DecodeGif(FILE* file);

// Writes an RGB picture with an adaptive palette of up to 256 colours.
// kInvalidParameterError for other families or a picture with alpha (GIF has
// one transparent index, not an alpha channel); kFailure when giflib fails.
[[nodiscard]] ErrorCode WriteGif(const RasterImage& image, FILE* out);

} // namespace qhost
