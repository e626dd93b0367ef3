#pragma once
// Helpers for the drawing tests: a scratch folder, file reading, and PNG
// pixels read back through cairo.

#include "host/render/DisplayList.h"
#include "support/ScratchDir.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

namespace qhost {
inline void PrintTo(const DisplayList& list, std::ostream* out) {
    *out << '\n' << Describe(list);
}
} // namespace qhost

namespace rtest {

// The drawing tests' spelling of the one scratch folder every test uses.
class ScratchFolder : public qtest::ScratchDir {
public:
    std::string File(const std::string& name) const { return file(name); }
    const std::filesystem::path& Path() const { return path(); }
    // Every entry of the folder, hidden temporaries included.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path()),
                                                      std::filesystem::directory_iterator()));
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Pixel {
    int r, g, b, a;
};

class PngImage {
public:
    explicit PngImage(const std::string& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy) {
        cairo_surface_flush(surface_.get());
    }
    bool Ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_.get()); }
    int Height() const { return cairo_image_surface_get_height(surface_.get()); }
    // Unpremultiplied is not needed: the tests look at opaque pixels or at alpha.
    Pixel At(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                                   y * cairo_image_surface_get_stride(surface_.get());
        uint32_t v = 0;
        std::memcpy(&v, row + 4 * x, 4);
        if (cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24) v |= 0xFF000000u;
        return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), int(v >> 24)};
    }
    // Ink: a pixel that is not the white (or transparent) background.
    bool Inked(int x, int y) const {
        const Pixel p = At(x, y);
        return p.a > 0 && (p.r < 200 || p.g < 200 || p.b < 200);
    }
    // Inked pixels in [x0, x1) x [y0, y1).
    int InkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Inked(x, y);
        return n;
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

} // namespace rtest
