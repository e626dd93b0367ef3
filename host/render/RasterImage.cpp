#include "host/render/RasterImage.h"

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
    std::memcpy(&pixel, p, 4);
    const uint32 a = hasAlpha ? pixel >> 24 : 255;
    uint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (!keepAlpha) { // premultiplied over white
        const uint32 white = 255 - a;
        return {static_cast<uint8>(std::min<uint32>(255, r + white)),
                static_cast<uint8>(std::min<uint32>(255, g + white)),
                static_cast<uint8>(std::min<uint32>(255, b + white)), 255};
    }
    if (a == 0) return {0, 0, 0, 0};
    const auto unmultiply = [a](uint32 c) {
        return static_cast<uint8>(std::min<uint32>(255, (c * 255 + a / 2) / a));
    };
    return {unmultiply(r), unmultiply(g), unmultiply(b), static_cast<uint8>(a)};
}

uint8 Gray(const Rgba& p) {
    return static_cast<uint8>((299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u);
}

// The plain conversion without a colour profile: black takes what the three
// colours share, which keeps neutral greys on the black plate alone.
std::array<uint8, 4> Cmyk(const Rgba& p) {
    const uint32 k = 255 - std::max({p.r, p.g, p.b});
    if (k == 255) return {0, 0, 0, 255};
    const auto ink = [k](uint32 c) {
        return static_cast<uint8>(((255 - c - k) * 255 + (255 - k) / 2) / (255 - k));
    };
    return {ink(p.r), ink(p.g), ink(p.b), static_cast<uint8>(k)};
}

// sRGB to CIE L*a*b* relative to the D50 white that print and colour
// profiles use (sRGB's D65 adapted by Bradford's transform).
class LabTable {
public:
    LabTable() {
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            linear_[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
    }
    std::array<uint8, 3> Lab(const Rgba& p) const {
        const double r = linear_[p.r], g = linear_[p.g], b = linear_[p.b];
        const double x = (0.4360747 * r + 0.3850649 * g + 0.1430804 * b) / 0.96422;
        const double y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * b;
        const double z = (0.0139322 * r + 0.0971045 * g + 0.7141733 * b) / 0.82521;
        const double fx = F(x), fy = F(y), fz = F(z);
        const double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
        const auto signedByte = [](double v) {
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

void LabToRgb(uint8 l8, uint8 a8, uint8 b8, uint8 rgb[3]) {
    const double l = l8 * 100.0 / 255, a = static_cast<int8_t>(a8), b = static_cast<int8_t>(b8);
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    constexpr double e = 6.0 / 29.0;
    const auto inverse = [](double f) { return f > e ? f * f * f : 3 * e * e * (f - 4.0 / 29.0); };
    const double x = 0.96422 * inverse(fx), y = inverse(fy), z = 0.82521 * inverse(fz);
    const double linear[3] = {3.1338561 * x - 1.6168667 * y - 0.4906146 * z,
                              -0.9787684 * x + 1.9161415 * y + 0.0334540 * z,
                              0.0719453 * x - 0.2289914 * y + 1.4052427 * z};
    for (int i = 0; i < 3; ++i) {
        const double c = std::clamp(linear[i], 0.0, 1.0);
        const double g = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        rgb[i] = static_cast<uint8>(std::lround(g * 255));
    }
}

bool IsColorFamily(int32 value) {
    return value >= 0 && value <= 3;
}

int32 RasterImage::ColorChannels() const {
    switch (family) {
    case ColorFamily::kGray:
        return 1;
    case ColorFamily::kCMYK:
        return 4;
    default:
        return 3;
    }
}

RasterImage RasterFromSurface(cairo_surface_t* surface, ColorFamily family, bool alpha,
                              PMReal resolution) {
    RasterImage image;
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) return image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.family = family;
    image.alpha = alpha;
    image.resolution = resolution;
    image.pixels.resize(image.RowBytes() * image.height);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = format == CAIRO_FORMAT_ARGB32;
    static const LabTable lab;
    for (int32 y = 0; y < image.height; ++y) {
        const unsigned char* in = data + static_cast<std::size_t>(y) * stride;
        uint8* out = image.pixels.data() + image.RowBytes() * y;
        for (int32 x = 0; x < image.width; ++x) {
            const Rgba p = ReadPixel(in + 4 * x, hasAlpha, alpha);
            switch (family) {
            case ColorFamily::kGray:
                *out++ = Gray(p);
                break;
            case ColorFamily::kRGB:
                *out++ = p.r, *out++ = p.g, *out++ = p.b;
                break;
            case ColorFamily::kCMYK:
                for (uint8 c : Cmyk(p))
                    *out++ = c;
                break;
            case ColorFamily::kLab:
                for (uint8 c : lab.Lab(p))
                    *out++ = c;
                break;
            }
            if (alpha) *out++ = p.a;
        }
    }
    return image;
}

} // namespace qhost
