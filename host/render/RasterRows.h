#pragma once
// A picture handed to an encoder one row at a time, in the colour family and
// with the alpha it is written in. A drawn page goes from its surface to the
// encoder's row buffer directly: no copy of the whole picture is made
// between the drawing and the file.

#include "host/render/RasterImage.h"

#include <cairo.h>

#include <cstddef>

namespace qhost {

class RasterRows {
public:
    RasterRows(int32 width, int32 height, ColorFamily family, bool alpha, PMReal resolution)
        : width_(width), height_(height), family_(family), alpha_(alpha), resolution_(resolution) {}
    virtual ~RasterRows() = default;

    int32 Width() const { return width_; }
    int32 Height() const { return height_; }
    ColorFamily Family() const { return family_; }
    bool Alpha() const { return alpha_; }
    PMReal Resolution() const { return resolution_; }
    int32 ColorChannels() const;
    int32 Channels() const { return ColorChannels() + (alpha_ ? 1 : 0); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * Channels(); }
    // Writes row y (RowBytes() bytes) into `out`.
    virtual void ReadRow(int32 y, uint8* out) const = 0;

private:
    int32 width_, height_;
    ColorFamily family_;
    bool alpha_;
    PMReal resolution_;
};

// The rows of a picture held in memory.
class ImageRows : public RasterRows {
public:
    explicit ImageRows(const RasterImage& image)
        : RasterRows(image.width, image.height, image.family, image.alpha, image.resolution),
          image_(image) {}
    // False when the pixels do not fill the picture's rows.
    bool Complete() const { return image_.pixels.size() == RowBytes() * Height(); }
    void ReadRow(int32 y, uint8* out) const override;

private:
    const RasterImage& image_;
};

// The rows of an ARGB32 or RGB24 cairo surface in a colour family. Without
// alpha the picture lies on white, as paper shows it; with alpha the colours
// are taken out of cairo's premultiplied form. The surface must outlive it.
class SurfaceRows : public RasterRows {
public:
    SurfaceRows(cairo_surface_t* surface, ColorFamily family, bool alpha, PMReal resolution);
    // False for a surface of another format or without pixels.
    bool Readable() const { return data_ != nullptr; }
    // True when no pixel is even partly transparent.
    bool Opaque() const;
    void ReadRow(int32 y, uint8* out) const override;

private:
    const unsigned char* data_ = nullptr;
    int stride_ = 0;
    bool hasAlpha_ = false;
};

} // namespace qhost
