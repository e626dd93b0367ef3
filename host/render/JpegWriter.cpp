#include "host/render/JpegWriter.h"

#include "host/render/JpegErrors.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace qhost {

namespace {

J_COLOR_SPACE JpegSpace(ColorFamily family) {
    switch (family) {
    case ColorFamily::kGray:
        return JCS_GRAYSCALE;
    case ColorFamily::kCMYK:
        return JCS_CMYK;
    default:
        return JCS_RGB;
    }
}

// CMYK goes out inverted.
void FillRow(const uint8* source, bool inverted, std::vector<JSAMPLE>& row) {
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<JSAMPLE>(inverted ? 255 - source[i] : source[i]);
}

// Everything with a destructor lives in the caller, so that the jump back
// from a libjpeg error skips none.
[[gnu::noinline]] ErrorCode Compress(const RasterImage& image, FILE* out, int32 quality,
                                     std::vector<JSAMPLE>& row) {
    const bool inverted = image.family == ColorFamily::kCMYK;
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = InstallJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return kFailure;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = image.Channels();
    info.in_color_space = JpegSpace(image.family);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    // libjpeg leaves the JFIF marker, which holds the resolution, out of CMYK files.
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    const auto dpi = static_cast<UINT16>(std::clamp(std::lround(image.resolution), 1L, 65535L));
    info.X_density = dpi;
    info.Y_density = dpi;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        FillRow(image.Row(static_cast<int32>(info.next_scanline)), inverted, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::ferror(out) ? kFailure : kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode WriteJpeg(const RasterImage& image, FILE* out, int32 quality) {
    if (!out || image.width <= 0 || image.height <= 0 || image.alpha ||
        image.family == ColorFamily::kLab || image.pixels.size() != image.RowBytes() * image.height)
        return kInvalidParameterError;
    std::vector<JSAMPLE> row(image.RowBytes());
    return Compress(image, out, quality, row);
}

} // namespace qhost
