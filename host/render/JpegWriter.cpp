/*
 * Checks the picture, then feeds it to libjpeg through a buffer of one row. The public functions
 * reject what cannot be written and own that buffer; Compress runs the codec's fixed sequence of
 * create, set up, start, write rows, finish and destroy. A libjpeg error on the way jumps back
 * into Compress and ends in kFailure.
 */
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
    // Lab would land here too, but WriteJpeg has refused it by then.
    default:
        return JCS_RGB;
    }
}

// CMYK goes out inverted.
void FillRow(const RasterRows& rows, int32 y, bool inverted, std::vector<JSAMPLE>& row) {
    static_assert(sizeof(JSAMPLE) == sizeof(uint8));
    rows.ReadRow(y, reinterpret_cast<uint8*>(row.data()));
    if (inverted)
        for (JSAMPLE& sample : row)
            sample = static_cast<JSAMPLE>(255 - sample);
}

// Everything with a destructor lives in the caller, so that the jump back
// from a libjpeg error skips none.
[[gnu::noinline]] ErrorCode Compress(const RasterRows& image, FILE* out, int32 quality,
                                     std::vector<JSAMPLE>& row) {
    const bool inverted = image.Family() == ColorFamily::kCMYK;
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = InstallJpegErrors(errors);
    // After a libjpeg error setjmp returns here a second time, with 1, and the codec is destroyed
    // before failing.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return kFailure;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    info.input_components = image.Channels();
    info.in_color_space = JpegSpace(image.Family());
    // Reads in_color_space, so the colour space must be set before it; quality and density come
    // after, or the defaults would replace them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    // libjpeg leaves the JFIF marker, which holds the resolution, out of CMYK files.
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    // The density fields have 16 bits: 299.6 becomes 300, 0 becomes 1 and 70000 becomes 65535.
    const auto dpi = static_cast<UINT16>(std::clamp(std::lround(image.Resolution()), 1L, 65535L));
    info.X_density = dpi;
    info.Y_density = dpi;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        FillRow(image, static_cast<int32>(info.next_scanline), inverted, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::ferror(out) ? kFailure : kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode WriteJpeg(const RasterRows& image, FILE* out, int32 quality) {
    if (!out || image.Width() <= 0 || image.Height() <= 0 || image.Alpha() ||
        image.Family() == ColorFamily::kLab)
        return kInvalidParameterError;
    std::vector<JSAMPLE> row(image.RowBytes());
    return Compress(image, out, quality, row);
}

// A picture whose rows are not complete is refused before the stream is touched.
[[nodiscard]] ErrorCode WriteJpeg(const RasterImage& image, FILE* out, int32 quality) {
    const ImageRows rows(image);
    return rows.Complete() ? WriteJpeg(rows, out, quality) : kInvalidParameterError;
}

} // namespace qhost
