/*
 * Reads the size and first image of a GIF into a cairo surface, and writes an RGB raster as a
 * single-image GIF, all through giflib. Both directions use stdio callbacks, so the FILE stays the
 * caller's to close. Decoding opens the stream, skips to the first image descriptor while noting
 * the transparent colour, then paints its rows onto a surface the size of the whole screen.
 * Writing first turns the pixels into palette indices, exactly where 256 colours suffice and by
 * quantizing otherwise, and then emits header, rows and trailer.
 */
#include "host/render/GifFiles.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qhost {

namespace {

// A short count at the end of the file is how giflib learns that data is missing.
int ReadFromFile(GifFileType* gif, GifByteType* data, int length) {
    return static_cast<int>(
        std::fread(data, 1, static_cast<std::size_t>(length), static_cast<FILE*>(gif->UserData)));
}

int WriteToFile(GifFileType* gif, const GifByteType* data, int length) {
    return static_cast<int>(
        std::fwrite(data, 1, static_cast<std::size_t>(length), static_cast<FILE*>(gif->UserData)));
}

struct GifReadClose {
    void operator()(GifFileType* g) const { DGifCloseFile(g, nullptr); }
};
using GifReader = std::unique_ptr<GifFileType, GifReadClose>;

// Rewinding lets the same FILE be measured by ReadGifSize and then decoded. The result is empty if
// giflib rejects the header.
GifReader OpenForReading(FILE* file) {
    std::rewind(file);
    int error = 0;
    return GifReader(DGifOpen(file, ReadFromFile, &error));
}

struct Frame {
    // The default is negative and so equals no palette index: without a graphics control block no
    // pixel is skipped.
    int transparent = NO_TRANSPARENT_COLOR;
};

// Reads records up to the first image's descriptor, remembering its
// transparent colour; false at the end of the file or on damage.
bool ReachFirstImage(GifFileType* gif, Frame& frame) {
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        // On success giflib stands at the start of the image's data, so the caller must read its
        // lines next.
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        // The first byte of a block is its length, and a graphics control block has four bytes
        // after it. If several come before the image, the last one counts.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
            GraphicsControlBlock control;
            if (DGifExtensionToGCB(4, block + 1, &control) != GIF_ERROR)
                frame.transparent = control.TransparentColor;
        }
        // The remaining sub-blocks must be consumed, or the next record type would be read from
        // the middle of the extension.
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
}

// A picture of at most 256 colours keeps them exactly (a page of type and
// flat colour usually has few); only a richer one is quantized, which giflib
// does at five bits a channel.
bool ExactPalette(const RasterImage& image, std::vector<GifColorType>& palette,
                  std::vector<GifByteType>& indices) {
    std::unordered_map<uint32, GifByteType> index;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8* p = image.pixels.data() + 3 * i;
        const uint32 key = uint32(p[0]) << 16 | uint32(p[1]) << 8 | p[2];
        // The new colour's index is the map's size before insertion. The 257th colour would wrap
        // to 0, but the size check below returns before that index is used.
        auto [it, added] = index.try_emplace(key, static_cast<GifByteType>(index.size()));
        if (added) {
            // On this return palette and indices are partly filled; QuantizedPalette then
            // overwrites them.
            if (index.size() > 256) return false;
            palette[it->second] = GifColorType{p[0], p[1], p[2]};
        }
        indices[i] = it->second;
    }
    return true;
}

bool QuantizedPalette(const RasterImage& image, std::vector<GifColorType>& palette,
                      std::vector<GifByteType>& indices) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // giflib's quantizer wants the channels in separate planes, while the raster holds them
    // interleaved.
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = image.pixels[3 * i];
        green[i] = image.pixels[3 * i + 1];
        blue[i] = image.pixels[3 * i + 2];
    }
    // The quantizer may lower this count. It is not needed afterwards, as WriteGif always writes a
    // map of 256 entries.
    int colours = 256;
    return GifQuantizeBuffer(
               static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), &colours,
               red.data(), green.data(), blue.data(), indices.data(), palette.data()) != GIF_ERROR;
}

} // namespace

// The size is that of the logical screen, which the surface from DecodeGif also has, even if the
// first image covers just a part of it. No image data is read.
std::optional<PictureSize> ReadGifSize(FILE* file) {
    GifReader gif = OpenForReading(file);
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0) return std::nullopt;
    return PictureSize{gif->SWidth, gif->SHeight};
}

PictureSurface DecodeGif(FILE* file) {
    GifReader gif = OpenForReading(file);
    if (!gif) return nullptr;
    const PictureSize screen{gif->SWidth, gif->SHeight};
    // The size comes from the file, so it is checked before a surface is allocated for it.
    if (!PictureWithinBounds(screen)) return nullptr;
    Frame frame;
    if (!ReachFirstImage(gif.get(), frame)) return nullptr;
    const GifImageDesc& desc = gif->Image;
    // An image's own colour map takes precedence over the file's shared one; with neither, the
    // indices have no meaning.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    // The image must lie on the screen: its size is read from the file.
    if (!map || desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
        desc.Left + desc.Width > screen.width || desc.Top + desc.Height > screen.height)
        return nullptr;
    // Cairo clears a new image surface, so whatever the image leaves unpainted is fully
    // transparent.
    PictureSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, screen.width, screen.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    // Interlaced images come in four passes.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    // Lines arrive in file order, not top to bottom. For an interlaced image of height 8 the
    // passes give row 0, then 4, then 2 and 6, then 1, 3, 5 and 7.
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0,
                  step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) return nullptr;
            auto* row =
                reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(desc.Top + y) * stride);
            for (int x = 0; x < desc.Width; ++x) {
                const int index = line[x];
                // Transparent pixels and indices beyond the map leave the surface as it is, clear.
                if (index == frame.transparent || index >= map->ColorCount) continue;
                const GifColorType c = map->Colors[index];
                // ARGB32 holds premultiplied colour in native-endian words; at full alpha the
                // channels go in unchanged.
                row[desc.Left + x] =
                    0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | uint32_t(c.Blue);
            }
        }
    }
    // Cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

ErrorCode WriteGif(const RasterImage& image, FILE* out) {
    // GIF stores sizes in 16 bits, hence the limit of 65535. The palette functions step three
    // bytes a pixel without bounds checks, so alpha and a buffer of another size are refused here.
    if (!out || image.family != ColorFamily::kRGB || image.alpha || image.width <= 0 ||
        image.height <= 0 || image.width > 65535 || image.height > 65535 ||
        image.pixels.size() != image.RowBytes() * image.height)
        return kInvalidParameterError;
    std::vector<GifByteType> indices(static_cast<std::size_t>(image.width) * image.height);
    std::vector<GifColorType> palette(256);
    if (!ExactPalette(image, palette, indices) && !QuantizedPalette(image, palette, indices))
        return kFailure;
    // giflib accepts only a power of two as the map's size, so all 256 entries go in and unused
    // ones stay black. With that size given, null means that memory ran out.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(256, palette.data()), GifFreeMapObject);
    if (!map) return kOutOfMemoryError;
    int error = 0;
    GifFileType* gif = EGifOpen(out, WriteToFile, &error);
    if (!gif) return kFailure;
    // The palette goes in as the screen's shared map, so the image itself passes none.
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_ERROR;
    for (int32 y = 0; ok && y < image.height; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * image.width,
                         image.width) != GIF_ERROR;
    // Closing comes after a failed step as well, since it frees giflib's state. It also writes the
    // trailer, so its own failure makes the file incomplete.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    return ok && !std::ferror(out) ? kSuccess : kFailure;
}

} // namespace qhost
