#include "host/render/JpegWriter.h"

#include "host/render/JpegErrors.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace qhost {

namespace {

void ToRGBRow(const unsigned char* argb, int width, std::vector<JSAMPLE>& row) {
    for (int x = 0; x < width; ++x) {
        uint32 pixel;
        std::memcpy(&pixel, argb + 4 * x, 4);
        row[3 * x] = static_cast<JSAMPLE>((pixel >> 16) & 0xFF);
        row[3 * x + 1] = static_cast<JSAMPLE>((pixel >> 8) & 0xFF);
        row[3 * x + 2] = static_cast<JSAMPLE>(pixel & 0xFF);
    }
}

} // namespace

[[nodiscard]] ErrorCode WriteJpeg(cairo_surface_t* image, FILE* out, int32 quality,
                                  PMReal resolution) {
    cairo_surface_flush(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (!out || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return kInvalidParameterError;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || width <= 0 || height <= 0) return kInvalidParameterError;

    // Everything with a destructor lives before setjmp, so that the jump back skips none.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = InstallJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return kFailure;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.density_unit = 1; // dots per inch
    const auto dpi = static_cast<UINT16>(std::clamp(std::lround(resolution), 1L, 65535L));
    info.X_density = dpi;
    info.Y_density = dpi;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        ToRGBRow(data + static_cast<std::size_t>(info.next_scanline) * stride, width, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::ferror(out) ? kFailure : kSuccess;
}

} // namespace qhost
