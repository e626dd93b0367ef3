// Feeds any bytes, as a picture file, to the picture reader: sniffing, the
// size from the header and decoding at a drawn size must never crash, and a
// decoded picture is never above the bound.

#include "host/render/PictureFiles.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

// In the working folder, which the fuzzing run makes and removes.
const std::string& PicturePath() {
    static const std::string path = [] {
        char name[] = "quorvane-fuzz-picture-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = PicturePath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    qhost::SniffPicture(path);
    // Reading must not crash on any bytes; what it reads is not the point here.
    std::ignore = qhost::ReadPictureSize(path);
    for (qhost::PictureSize drawn : {qhost::PictureSize{64, 48}, qhost::PictureSize{}}) {
        qhost::PictureSurface picture = qhost::DecodePicture(path, drawn);
        if (picture && int64_t(cairo_image_surface_get_width(picture.get())) *
                               cairo_image_surface_get_height(picture.get()) >
                           qhost::kMaxPicturePixels)
            __builtin_trap();
    }
    return 0;
}
