// A JPEG is decoded for drawing straight into the picture's rows, in cairo's
// pixel order: its pixels are those libjpeg gives as plain RGB, for grey and
// colour files, whole and reduced.

#include "RenderTestSupport.h"

#include "host/render/PictureFiles.h"

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <vector>

namespace {

using namespace qhost;

// A picture with detail in every channel, as libjpeg writes it (colour with
// its chroma halved both ways, as cameras do).
void WriteJpeg(const std::string& path, int width, int height, bool colour) {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = width;
    info.image_height = height;
    info.input_components = colour ? 3 : 1;
    info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        const unsigned y = info.next_scanline;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[static_cast<std::size_t>(x) * info.input_components + c] =
                    static_cast<JSAMPLE>(c == 0   ? x * 255 / width
                                         : c == 1 ? y * 255 / height
                                                  : ((x / 3) ^ (y / 2)) & 0xFF);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// libjpeg's own RGB pixels at 1/denominator of the size, as 0xFFRRGGBB.
std::vector<uint32> PlainRgb(const std::string& path, unsigned denominator, int& width,
                             int& height) {
    FILE* in = std::fopen(path.c_str(), "rb");
    EXPECT_TRUE(in);
    if (!in) return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = denominator;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    std::vector<uint32> pixels;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = row.data() + 3 * x;
            pixels.push_back(0xFF000000u | uint32(p[0]) << 16 | uint32(p[1]) << 8 | p[2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return pixels;
}

TEST(JpegDecodeTest, PixelsAreLibjpegsOwnRgbForGreyAndColourWholeAndReduced) {
    rtest::ScratchFolder folder;
    constexpr int kWidth = 203, kHeight = 117; // no multiple of a block
    for (const bool colour : {false, true}) {
        const std::string path = folder.File(colour ? "colour.jpg" : "grey.jpg");
        WriteJpeg(path, kWidth, kHeight, colour);
        // Drawn at its size, then at a third of it: decoded at 1/2.
        for (const PictureSize drawn : {PictureSize{}, PictureSize{kWidth / 3, kHeight / 3}}) {
            const unsigned denominator = drawn.width > 0 ? 2 : 1;
            const PictureSurface surface = DecodePicture(path, drawn);
            ASSERT_TRUE(surface) << path;
            int width = 0, height = 0;
            const std::vector<uint32> expected = PlainRgb(path, denominator, width, height);
            ASSERT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_RGB24);
            ASSERT_EQ(cairo_image_surface_get_width(surface.get()), width) << path;
            ASSERT_EQ(cairo_image_surface_get_height(surface.get()), height) << path;
            const unsigned char* data = cairo_image_surface_get_data(surface.get());
            const int stride = cairo_image_surface_get_stride(surface.get());
            int differing = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    uint32 pixel;
                    std::memcpy(&pixel, data + static_cast<std::size_t>(y) * stride + 4 * x, 4);
                    differing += pixel != expected[static_cast<std::size_t>(y) * width + x];
                }
            EXPECT_EQ(differing, 0) << path << " at 1/" << denominator;
        }
    }
}

} // namespace
