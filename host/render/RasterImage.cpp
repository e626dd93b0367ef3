/*
 * Turns Lab bytes back into sRGB and copies a whole cairo surface into a packed RasterImage. The
 * copy leaves pixel conversion to SurfaceRows and only sizes the buffer and collects the rows.
 * Channel counts come from one function, which keeps the buffer's layout in step with the rows
 * written into it.
 */
#include "host/render/RasterImage.h"

#include "host/render/RasterRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace qhost {

void LabToRgb(uint8 l8, uint8 a8, uint8 b8, uint8 rgb[3]) {
    // a* and b* are stored as two's complement, so a byte of 200 means -56; an L* byte of 255
    // means 100.
    const double l = l8 * 100.0 / 255, a = static_cast<int8_t>(a8), b = static_cast<int8_t>(b8);
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    constexpr double e = 6.0 / 29.0;
    const auto inverse = [](double f) { return f > e ? f * f * f : 3 * e * e * (f - 4.0 / 29.0); };
    const double x = 0.96422 * inverse(fx), y = inverse(fy), z = 0.82521 * inverse(fz);
    const double linear[3] = {3.1338561 * x - 1.6168667 * y - 0.4906146 * z,
                              -0.9787684 * x + 1.9161415 * y + 0.0334540 * z,
                              0.0719453 * x - 0.2289914 * y + 1.4052427 * z};
    for (int i = 0; i < 3; ++i) {
        // Lab reaches colours outside sRGB, whose linear values fall below 0 or above 1;
        // unclamped, they would not fit the byte.
        const double c = std::clamp(linear[i], 0.0, 1.0);
        const double g = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        rgb[i] = static_cast<uint8>(std::lround(g * 255));
    }
}

bool IsColorFamily(int32 value) {
    return value >= 0 && value <= 3;
}

int32 ColorChannelsOf(ColorFamily family) {
    switch (family) {
    case ColorFamily::kGray:
        return 1;
    case ColorFamily::kCMYK:
        return 4;
    default:
        return 3;
    }
}

int32 RasterImage::ColorChannels() const {
    return ColorChannelsOf(family);
}

RasterImage RasterFromSurface(cairo_surface_t* surface, ColorFamily family, bool alpha,
                              PMReal resolution) {
    RasterImage image;
    const SurfaceRows rows(surface, family, alpha, resolution);
    // An unreadable surface gives the default image: zero width and height, no pixels.
    if (!rows.Readable()) return image;
    image.width = rows.Width();
    image.height = rows.Height();
    image.family = family;
    image.alpha = alpha;
    image.resolution = resolution;
    // RowBytes is computed from width, family and alpha, so those must be set first.
    image.pixels.resize(image.RowBytes() * image.height);
    for (int32 y = 0; y < image.height; ++y)
        rows.ReadRow(y, image.pixels.data() + image.RowBytes() * y);
    return image;
}

} // namespace qhost
