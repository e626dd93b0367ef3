#include "host/render/PngWriter.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string>

namespace qhost {

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void PutBigEndian(std::string& out, uint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string PhysChunk(PMReal resolution) {
    const auto perMetre = static_cast<uint32>(std::lround(resolution / 0.0254));
    std::string body = "pHYs";
    PutBigEndian(body, perMetre);
    PutBigEndian(body, perMetre);
    body.push_back(1); // the unit is the metre
    std::string chunk;
    PutBigEndian(chunk, 9);
    chunk += body;
    PutBigEndian(chunk, static_cast<uint32>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
    return chunk;
}

} // namespace

ErrorCode WritePng(cairo_surface_t* surface, PMReal resolution, FILE* out) {
    if (!out || !std::isfinite(resolution) || resolution <= 0) return kInvalidParameterError;
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, Append, &png) != CAIRO_STATUS_SUCCESS)
        return kFailure;
    // The signature (8 bytes) and the header chunk (25) come first.
    constexpr std::size_t kAfterHeader = 33;
    if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0) return kFailure;
    png.insert(kAfterHeader, PhysChunk(resolution));
    return std::fwrite(png.data(), 1, png.size(), out) == png.size() ? kSuccess : kFailure;
}

} // namespace qhost
