#include "host/render/PictureFiles.h"

#include "host/render/JpegErrors.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qhost {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

constexpr int32 kMaxSide = 32767; // cairo's limit for image surfaces

// Every object that must outlive a libjpeg error is made before setjmp, so
// that the jump skips no destructor.
struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    FilePtr file;
    PictureSurface surface;
    std::vector<JSAMPLE> row;

    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

void StoreRow(const JSAMPLE* rgb, int components, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        const JSAMPLE* p = rgb + components * x;
        const uint32 r = p[0], g = components >= 3 ? p[1] : p[0], b = components >= 3 ? p[2] : p[0];
        const uint32 pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

// Reads the header, and the pixels too when `decode`; false on any error.
bool ReadJpeg(const std::string& path, bool decode, JpegReader& r, PictureSize& size) {
    r.file.reset(std::fopen(path.c_str(), "rb"));
    if (!r.file) return false;
    r.info.err = InstallJpegErrors(r.errors);
    jpeg_create_decompress(&r.info);
    if (setjmp(r.errors.jump)) return false;
    jpeg_stdio_src(&r.info, r.file.get());
    if (jpeg_read_header(&r.info, TRUE) != JPEG_HEADER_OK) return false;
    size = {static_cast<int32>(r.info.image_width), static_cast<int32>(r.info.image_height)};
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide)
        return false;
    if (!decode) return true;
    if (r.info.jpeg_color_space != JCS_GRAYSCALE) r.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&r.info);
    const int components = r.info.output_components;
    if (components != 1 && components != 3) return false;
    r.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    if (cairo_surface_status(r.surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    r.row.resize(static_cast<std::size_t>(size.width) * components);
    unsigned char* data = cairo_image_surface_get_data(r.surface.get());
    const int stride = cairo_image_surface_get_stride(r.surface.get());
    while (r.info.output_scanline < r.info.output_height) {
        JSAMPROW rows[1] = {r.row.data()};
        const int y = static_cast<int>(r.info.output_scanline);
        if (jpeg_read_scanlines(&r.info, rows, 1) != 1) return false;
        StoreRow(r.row.data(), components, size.width, data + y * stride);
    }
    jpeg_finish_decompress(&r.info);
    cairo_surface_mark_dirty(r.surface.get());
    return true;
}

PictureSurface DecodePng(const std::string& path) {
    PictureSurface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

} // namespace

PictureKind SniffPicture(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return PictureKind::kNone;
    std::array<unsigned char, 8> head{};
    const std::size_t n = std::fread(head.data(), 1, head.size(), file.get());
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n == 8 && std::memcmp(head.data(), kPng, 8) == 0) return PictureKind::kPNG;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::kJPEG;
    return PictureKind::kNone;
}

std::optional<PictureSize> ReadPictureSize(const std::string& path) {
    switch (SniffPicture(path)) {
    case PictureKind::kPNG: {
        PictureSurface s = DecodePng(path);
        if (!s) return std::nullopt;
        return PictureSize{cairo_image_surface_get_width(s.get()),
                           cairo_image_surface_get_height(s.get())};
    }
    case PictureKind::kJPEG: {
        JpegReader reader;
        PictureSize size;
        if (!ReadJpeg(path, false, reader, size)) return std::nullopt;
        return size;
    }
    default:
        return std::nullopt;
    }
}

PictureSurface DecodePicture(const std::string& path) {
    switch (SniffPicture(path)) {
    case PictureKind::kPNG:
        return DecodePng(path);
    case PictureKind::kJPEG: {
        JpegReader reader;
        PictureSize size;
        if (!ReadJpeg(path, true, reader, size)) return nullptr;
        return std::move(reader.surface);
    }
    default:
        return nullptr;
    }
}

} // namespace qhost
