#pragma once
// JPEG output through libjpeg: grey, RGB or CMYK pictures.

#include "host/base/Types.h"
#include "host/render/RasterImage.h"
#include "host/render/RasterRows.h"

#include <cstdio>

namespace qhost {

// Writes the picture as a baseline JPEG of the given quality (1..100), with
// its resolution in the density fields. CMYK is written inverted with an
// Adobe marker, as the image editors that make CMYK JPEGs write it.
// kInvalidParameterError for Lab or a picture with alpha, which JPEG cannot
// hold; kFailure when libjpeg reports an error.
[[nodiscard]] ErrorCode WriteJpeg(const RasterRows& image, FILE* out, int32 quality);
[[nodiscard]] ErrorCode WriteJpeg(const RasterImage& image, FILE* out, int32 quality);

} // namespace qhost
