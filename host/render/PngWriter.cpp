#include "host/render/PngWriter.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <vector>

namespace qhost {

namespace {

void FailWrite(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives in the caller, so that the jump back
// from a libpng error skips none.
[[gnu::noinline]] ErrorCode Encode(const RasterRows& rows, FILE* out, std::vector<png_byte>& row) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWrite, IgnoreWarning);
    if (!png) return kOutOfMemoryError;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return kFailure;
    }
    png_init_io(png, out);
    // libpng's default tries every filter on every row and compresses at
    // zlib's level 6: a 12-megapixel photo then takes three times as long as
    // with one filter, for a file about a tenth smaller. One filter (each row
    // less the row above) at level 4 takes the time of no filter at level 6
    // and makes files about a fifth smaller than it.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 4);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.Width()),
                 static_cast<png_uint_32>(rows.Height()), 8,
                 rows.Alpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = static_cast<png_uint_32>(std::lround(rows.Resolution() / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int32 y = 0; y < rows.Height(); ++y) {
        rows.ReadRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::ferror(out) ? kFailure : kSuccess;
}

} // namespace

ErrorCode WritePng(const RasterRows& rows, FILE* out) {
    if (!out || !std::isfinite(rows.Resolution()) || rows.Resolution() <= 0 || rows.Width() <= 0 ||
        rows.Height() <= 0 || rows.Family() != ColorFamily::kRGB)
        return kInvalidParameterError;
    std::vector<png_byte> row(rows.RowBytes());
    return Encode(rows, out, row);
}

ErrorCode WritePng(cairo_surface_t* surface, PMReal resolution, FILE* out) {
    // An ARGB surface with no transparent pixel goes out as RGB, as cairo's
    // own writer does.
    SurfaceRows probe(surface, ColorFamily::kRGB, true, resolution);
    if (!probe.Readable()) return kFailure;
    const bool alpha =
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && !probe.Opaque();
    return WritePng(SurfaceRows(surface, ColorFamily::kRGB, alpha, resolution), out);
}

} // namespace qhost
