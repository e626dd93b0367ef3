#pragma once
// A drawn picture in one of the colour families pictures are written in:
// 8 bits per channel, rows packed, alpha (when kept) last and unassociated.

#include "host/base/Types.h"

#include <cairo.h>

#include <vector>

namespace qhost {

// The numbers are those snapshot callers pass: grey 0, RGB 1, CMYK 2, Lab 3.
enum class ColorFamily : int32 { kGray = 0, kRGB = 1, kCMYK = 2, kLab = 3 };

[[nodiscard]] bool IsColorFamily(int32 value);
// Grey 1, RGB and Lab 3, CMYK 4.
int32 ColorChannelsOf(ColorFamily family);

struct RasterImage {
    int32 width = 0;
    int32 height = 0;
    ColorFamily family = ColorFamily::kRGB;
    bool alpha = false;
    PMReal resolution = 72; // pixels per inch
    // Lab (D50): L* scaled to 0..255, a* and b* as signed bytes (TIFF's CIELab).
    std::vector<uint8> pixels;

    int32 ColorChannels() const;
    int32 Channels() const { return ColorChannels() + (alpha ? 1 : 0); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * Channels(); }
    const uint8* Row(int32 y) const { return pixels.data() + RowBytes() * y; }
};

// The pixels of an ARGB32 or RGB24 cairo surface in the family. Without
// alpha the picture is laid on white, as paper shows it; with alpha the
// colours are taken out of cairo's premultiplied form.
RasterImage RasterFromSurface(cairo_surface_t* surface, ColorFamily family, bool alpha,
                              PMReal resolution);

// The sRGB colour (0..255 each) of a Lab pixel as RasterImage holds it.
void LabToRgb(uint8 l, uint8 a, uint8 b, uint8 rgb[3]);

} // namespace qhost
