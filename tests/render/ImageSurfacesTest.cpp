// Large image surfaces have their pixels mapped on their own: they are
// cairo's surfaces all the same, of the size and stride cairo gives, clear
// when made and drawn on as any other; sizes are refused as cairo refuses them.

#include "host/render/ImageSurfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using qhost::CreateImageSurface;

TEST(ImageSurfacesTest, SmallAndLargeSurfacesAreClearCairoSurfacesThatDraw) {
    const struct {
        cairo_format_t format;
        int width, height;
    } cases[] = {{CAIRO_FORMAT_ARGB32, 30, 20},
                 {CAIRO_FORMAT_ARGB32, 2001, 1499},
                 {CAIRO_FORMAT_RGB24, 4000, 3000}};
    for (const auto& c : cases) {
        cairo_surface_t* s = CreateImageSurface(c.format, c.width, c.height);
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << c.width;
        EXPECT_EQ(cairo_image_surface_get_format(s), c.format);
        EXPECT_EQ(cairo_image_surface_get_width(s), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(s), c.height);
        const int stride = cairo_image_surface_get_stride(s);
        EXPECT_EQ(stride, cairo_format_stride_for_width(c.format, c.width));
        const unsigned char* data = cairo_image_surface_get_data(s);
        const std::size_t bytes = static_cast<std::size_t>(stride) * c.height;
        std::size_t inked = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            inked += data[i] != 0;
        EXPECT_EQ(inked, 0u) << c.width;

        // A red square over the bottom right corner, to the last pixel.
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, c.width / 2, c.height / 2, c.width, c.height);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const auto pixel = [&](int x, int y) {
            std::uint32_t p;
            std::memcpy(&p, data + static_cast<std::size_t>(y) * stride + 4 * x, 4);
            return p & 0x00FFFFFFu;
        };
        EXPECT_EQ(pixel(c.width - 1, c.height - 1), 0xFF0000u) << c.width;
        EXPECT_EQ(pixel(c.width / 2 - 1, c.height - 1), 0u) << c.width;
        cairo_surface_destroy(s);
    }

    // Sizes at cairo's bounds are taken or refused as cairo takes them.
    for (const auto& [width, height] :
         {std::pair{0, 10}, std::pair{32767, 64}, std::pair{32768, 64}, std::pair{10, -1}}) {
        cairo_surface_t* ours = CreateImageSurface(CAIRO_FORMAT_ARGB32, width, height);
        cairo_surface_t* cairos = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        EXPECT_EQ(cairo_surface_status(ours), cairo_surface_status(cairos))
            << width << " x " << height;
        cairo_surface_destroy(ours);
        cairo_surface_destroy(cairos);
    }
}

} // namespace
