/*
 * Delivers a picture row by row in a chosen colour family, either copied from a RasterImage or
 * converted from cairo's 32-bit pixels. For a surface, the constructor flushes pending drawing and
 * notes where the pixels lie; ReadRow then unpacks each pixel, on white or with its alpha taken
 * out, and passes it to the family's conversion. Rows do not depend on each other and may be read
 * in any order, but the surface's pixels must stay in place meanwhile.
 */
#include "host/render/RasterRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace qhost {

namespace {

struct Rgba {
    uint8 r, g, b, a;
};

Rgba ReadPixel(const unsigned char* p, bool hasAlpha, bool keepAlpha) {
    uint32 pixel;
    // Read as a whole word, the pixel has alpha in its top byte on either byte order.
    std::memcpy(&pixel, p, 4);
    // RGB24 leaves the top byte undefined, so it is not read as alpha.
    const uint32 a = hasAlpha ? pixel >> 24 : 255;
    uint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (!keepAlpha) { // premultiplied over white
        // The colour is already multiplied by alpha, so white only adds what alpha leaves: red 64
        // at alpha 128 gives 64 + 127 = 191.
        const uint32 white = 255 - a;
        return {static_cast<uint8>(std::min<uint32>(255, r + white)),
                static_cast<uint8>(std::min<uint32>(255, g + white)),
                static_cast<uint8>(std::min<uint32>(255, b + white)), 255};
    }
    // A fully transparent pixel has no colour to recover, and the division below would be by zero.
    if (a == 0) return {0, 0, 0, 0};
    const auto unmultiply = [a](uint32 c) {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // covers a colour larger than its alpha.
        return static_cast<uint8>(std::min<uint32>(255, (c * 255 + a / 2) / a));
    };
    return {unmultiply(r), unmultiply(g), unmultiply(b), static_cast<uint8>(a)};
}

uint8 Gray(const Rgba& p) {
    // The weights add up to 1000, so white stays 255 and equal channels keep their value; 500
    // rounds.
    return static_cast<uint8>((299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u);
}

// The plain conversion without a colour profile: black takes what the three
// colours share, which keeps neutral greys on the black plate alone.
std::array<uint8, 4> Cmyk(const Rgba& p) {
    const uint32 k = 255 - std::max({p.r, p.g, p.b});
    // Pure black leaves 255 - k at zero, which the ink formula divides by.
    if (k == 255) return {0, 0, 0, 255};
    const auto ink = [k](uint32 c) {
        // No colour exceeds 255 - k, so the subtraction cannot wrap. RGB 200, 100, 50 gives k = 55
        // and inks 0, 128, 191.
        return static_cast<uint8>(((255 - c - k) * 255 + (255 - k) / 2) / (255 - k));
    };
    return {ink(p.r), ink(p.g), ink(p.b), static_cast<uint8>(k)};
}

// sRGB to CIE L*a*b* relative to the D50 white that print and colour
// profiles use (sRGB's D65 adapted by Bradford's transform).
class LabTable {
public:
    // Tabulates the sRGB curve for the 256 possible channel values, which spares three pow calls a
    // pixel.
    LabTable() {
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            linear_[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
    }
    std::array<uint8, 3> Lab(const Rgba& p) const {
        const double r = linear_[p.r], g = linear_[p.g], b = linear_[p.b];
        // Dividing x and z by the D50 white brings white to about 1 on all three axes, so neutral
        // colours get a* and b* near 0.
        const double x = (0.4360747 * r + 0.3850649 * g + 0.1430804 * b) / 0.96422;
        const double y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * b;
        const double z = (0.0139322 * r + 0.0971045 * g + 0.7141733 * b) / 0.82521;
        const double fx = F(x), fy = F(y), fz = F(z);
        const double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
        const auto signedByte = [](double v) {
            // Clamped before narrowing, or a strong colour would wrap to the opposite hue; -56 is
            // stored as 200, as LabToRgb expects.
            return static_cast<uint8>(static_cast<int8_t>(std::clamp(std::lround(v), -128L, 127L)));
        };
        return {static_cast<uint8>(std::clamp(std::lround(l * 255 / 100), 0L, 255L)), signedByte(a),
                signedByte(bb)};
    }

private:
    static double F(double t) {
        constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
        return t > e ? std::cbrt(t) : (k * t + 16) / 116;
    }
    std::array<double, 256> linear_{};
};

} // namespace

int32 RasterRows::ColorChannels() const {
    return ColorChannelsOf(family_);
}

void ImageRows::ReadRow(int32 y, uint8* out) const {
    std::memcpy(out, image_.Row(y), RowBytes());
}

namespace {

int32 SurfaceWidth(cairo_surface_t* s) {
    return s ? cairo_image_surface_get_width(s) : 0;
}
int32 SurfaceHeight(cairo_surface_t* s) {
    return s ? cairo_image_surface_get_height(s) : 0;
}

} // namespace

SurfaceRows::SurfaceRows(cairo_surface_t* surface, ColorFamily family, bool alpha,
                         PMReal resolution)
    : RasterRows(SurfaceWidth(surface), SurfaceHeight(surface), family, alpha, resolution) {
    if (!surface) return;
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // Other formats are left without pixel data, since ReadPixel understands only these two
    // layouts.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return;
    data_ = cairo_image_surface_get_data(surface);
    stride_ = cairo_image_surface_get_stride(surface);
    hasAlpha_ = format == CAIRO_FORMAT_ARGB32;
}

bool SurfaceRows::Opaque() const {
    // Without an alpha channel there is nothing to scan; otherwise the scan stops at the first
    // pixel that is not fully opaque.
    if (!hasAlpha_) return true;
    for (int32 y = 0; y < Height(); ++y) {
        // Rows are stepped by cairo's stride, which may be wider than the pixels; size_t keeps the
        // offset of a large picture from overflowing int.
        const unsigned char* in = data_ + static_cast<std::size_t>(y) * stride_;
        for (int32 x = 0; x < Width(); ++x) {
            uint32 pixel;
            std::memcpy(&pixel, in + 4 * x, 4);
            if ((pixel >> 24) != 0xFF) return false;
        }
    }
    return true;
}

namespace {

// One row, its family chosen once: the pixel loop then holds no branch on it.
template <class Put>
void ConvertRow(const unsigned char* in, int32 width, bool hasAlpha, bool keepAlpha, uint8* out,
                Put put) {
    for (int32 x = 0; x < width; ++x) {
        const Rgba p = ReadPixel(in + 4 * x, hasAlpha, keepAlpha);
        // put returns the position after the colours it wrote, so alpha lands last whatever the
        // family's channel count.
        out = put(p, out);
        if (keepAlpha) *out++ = p.a;
    }
}

} // namespace

void SurfaceRows::ReadRow(int32 y, uint8* out) const {
    // Built once, on the first call, and shared by all later ones; being static, it is usable in
    // the lambda below without a capture.
    static const LabTable lab;
    const unsigned char* in = data_ + static_cast<std::size_t>(y) * stride_;
    const bool alpha = Alpha();
    switch (Family()) {
    case ColorFamily::kGray:
        ConvertRow(in, Width(), hasAlpha_, alpha, out, [](const Rgba& p, uint8* o) {
            *o++ = Gray(p);
            return o;
        });
        break;
    case ColorFamily::kRGB:
        ConvertRow(in, Width(), hasAlpha_, alpha, out, [](const Rgba& p, uint8* o) {
            *o++ = p.r, *o++ = p.g, *o++ = p.b;
            return o;
        });
        break;
    case ColorFamily::kCMYK:
        ConvertRow(in, Width(), hasAlpha_, alpha, out, [](const Rgba& p, uint8* o) {
            for (uint8 c : Cmyk(p))
                *o++ = c;
            return o;
        });
        break;
    case ColorFamily::kLab:
        ConvertRow(in, Width(), hasAlpha_, alpha, out, [](const Rgba& p, uint8* o) {
            for (uint8 c : lab.Lab(p))
                *o++ = c;
            return o;
        });
        break;
    }
}

} // namespace qhost
