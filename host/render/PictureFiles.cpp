#include "host/render/PictureFiles.h"

#include "host/io/OutsideFile.h"
#include "host/render/GifFiles.h"
#include "host/render/ImageSurfaces.h"
#include "host/render/JpegErrors.h"
#include "host/render/TiffFiles.h"

#include <jerror.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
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

// Pictures are outside files like any other: a regular file only, no larger
// than a picture may be, opened without waiting on a pipe.
FilePtr OpenPictureFile(const std::string& path, std::string* why = nullptr) {
    const int fd = qhost::OpenOutsideFile(path, qhost::OutsideFileKind::kPicture, why);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return FilePtr(file);
}

// libjpeg decodes at 1/1, 1/2, 1/4 or 1/8 of the size for little more than
// the cost of the smaller picture: the largest reduction still covering the
// drawn size (and within the bound) is taken.
unsigned ReductionFor(PictureSize full, PictureSize drawn) {
    unsigned denominator = 1;
    const auto scaled = [&](unsigned d) {
        return PictureSize{static_cast<int32>((full.width + d - 1) / d),
                           static_cast<int32>((full.height + d - 1) / d)};
    };
    while (denominator < 8) {
        const PictureSize next = scaled(denominator * 2);
        const bool covers = drawn.width > 0 && drawn.height > 0 && next.width >= drawn.width &&
                            next.height >= drawn.height;
        if (!covers && PictureWithinBounds(scaled(denominator))) break;
        denominator *= 2;
    }
    return denominator;
}

// A progressive file may repeat its scans without end, each one a pass over
// every block of the picture: encoders write 10 to 30 at most, and 100 scans
// of the largest picture allowed cost a few seconds.
constexpr int kMaxJpegScans = 100;
// libjpeg's own allocations (the coefficients a progressive file keeps, its
// rows) stop here; with no backing store, a file needing more is refused.
constexpr long kMaxJpegMemory = 4 * kMaxPicturePixels + 64 * 1024 * 1024;

// Counts the scans libjpeg reads and stops it past kMaxJpegScans. libjpeg
// hands the monitor its own struct, so the manager comes first.
struct JpegScanLimit {
    jpeg_progress_mgr manager{};
    std::string* why = nullptr;
};

void StopEndlessScans(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= kMaxJpegScans) return;
    auto* limit = reinterpret_cast<JpegScanLimit*>(common->progress);
    if (limit->why)
        *limit->why = "the JPEG has more than " + std::to_string(kMaxJpegScans) + " scans";
    common->err->msg_code = JERR_BAD_PROGRESSION;
    common->err->error_exit(common);
}

// Every object that must outlive a libjpeg error is made before setjmp, so
// that the jump skips no destructor.
struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    JpegScanLimit scans{};
    FilePtr file;
    PictureSurface surface;
    std::vector<JSAMPLE> row;
    std::string why;

    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

// One ink of a CMYK sample as an amount of ink, 0..255. Files with Adobe's
// marker (Photoshop's and ours) store their inks inverted.
uint32 Ink(JSAMPLE v, bool inverted) {
    return inverted ? 255u - v : v;
}

// CMYK samples as opaque RGB pixels, by the same simple separation the
// writer makes, so that a picture comes back as it went out.
void StoreCmykRow(const JSAMPLE* samples, bool invertedInks, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        const JSAMPLE* p = samples + 4 * x;
        const uint32 white = 255 - Ink(p[3], invertedInks);
        const auto channel = [&](JSAMPLE ink) {
            return ((255 - Ink(ink, invertedInks)) * white + 127) / 255;
        };
        const uint32 pixel =
            0xFF000000u | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

// Cairo's pixels are 32-bit words, alpha highest: the byte order of the
// machine decides which of libjpeg's orders they are. The alpha it writes
// is opaque.
constexpr J_COLOR_SPACE kCairoPixelOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

std::string SizeText(PictureSize size) {
    return std::to_string(size.width) + " × " + std::to_string(size.height) + " pixels";
}

// Whether libjpeg may start decoding at the chosen reduction: the pixels it
// gives within the bound, and for a file of several scans (progressive),
// whose coefficients libjpeg keeps for the whole picture at full size
// whatever the reduction, the full size too. Checked before
// jpeg_start_decompress, which allocates and reads every scan.
bool JpegWithinBounds(j_decompress_ptr info, std::string& why) {
    jpeg_calc_output_dimensions(info);
    const PictureSize out{static_cast<int32>(info->output_width),
                          static_cast<int32>(info->output_height)};
    const PictureSize full{static_cast<int32>(info->image_width),
                           static_cast<int32>(info->image_height)};
    if (!PictureWithinBounds(out)) {
        why = "the JPEG would decode to " + SizeText(out) + ", more than a picture may have";
        return false;
    }
    if (jpeg_has_multiple_scans(info) && !PictureWithinBounds(full)) {
        why = "the progressive JPEG is " + SizeText(full) +
              ", more than a picture may have: it is decoded whole";
        return false;
    }
    return true;
}

// Reads the header, and the pixels too when `decode`; false on any error,
// with the reason in r.why when it is the file's size or its scans.
bool ReadJpeg(const std::string& path, bool decode, PictureSize drawn, JpegReader& r,
              PictureSize& size) {
    r.file = OpenPictureFile(path, &r.why);
    if (!r.file) return false;
    r.info.err = InstallJpegErrors(r.errors);
    jpeg_create_decompress(&r.info);
    if (setjmp(r.errors.jump)) {
        if (r.why.empty()) r.why = "the JPEG is damaged";
        return false;
    }
    r.info.mem->max_memory_to_use = kMaxJpegMemory;
    r.scans.manager.progress_monitor = StopEndlessScans;
    r.scans.why = &r.why;
    r.info.progress = &r.scans.manager;
    jpeg_stdio_src(&r.info, r.file.get());
    if (jpeg_read_header(&r.info, TRUE) != JPEG_HEADER_OK) return false;
    size = {static_cast<int32>(r.info.image_width), static_cast<int32>(r.info.image_height)};
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) {
        r.why = "the JPEG claims " + SizeText(size) + ", more than a picture may have";
        return false;
    }
    if (!decode) return true;
    // libjpeg gives CMYK (and YCCK, as CMYK) only as CMYK: converted below.
    // Grey and colour it writes in cairo's own order, straight into the
    // picture's rows.
    const bool cmyk = r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK;
    r.info.out_color_space = cmyk ? JCS_CMYK : kCairoPixelOrder;
    r.info.scale_num = 1;
    r.info.scale_denom = ReductionFor(size, drawn);
    if (!JpegWithinBounds(&r.info, r.why)) return false;
    jpeg_start_decompress(&r.info);
    size = {static_cast<int32>(r.info.output_width), static_cast<int32>(r.info.output_height)};
    if (r.info.output_components != 4) return false;
    r.surface.reset(CreateImageSurface(CAIRO_FORMAT_RGB24, size.width, size.height));
    if (cairo_surface_status(r.surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    if (cmyk) r.row.resize(static_cast<std::size_t>(size.width) * 4);
    unsigned char* data = cairo_image_surface_get_data(r.surface.get());
    const int stride = cairo_image_surface_get_stride(r.surface.get());
    while (r.info.output_scanline < r.info.output_height) {
        unsigned char* pixels = data + static_cast<std::size_t>(r.info.output_scanline) * stride;
        JSAMPROW rows[1] = {cmyk ? r.row.data() : pixels};
        if (jpeg_read_scanlines(&r.info, rows, 1) != 1) return false;
        if (cmyk) StoreCmykRow(r.row.data(), r.info.saw_Adobe_marker, size.width, pixels);
    }
    // Every pixel is in: whatever follows in the file (more scans) is not read.
    jpeg_abort_decompress(&r.info);
    cairo_surface_mark_dirty(r.surface.get());
    return true;
}

uint32 BigEndian32(const unsigned char* p) {
    return uint32(p[0]) << 24 | uint32(p[1]) << 16 | uint32(p[2]) << 8 | uint32(p[3]);
}

// A PNG's size is in its first chunk, which must be the header.
std::optional<PictureSize> ReadPngHeader(FILE* file) {
    std::array<unsigned char, 24> head{};
    if (std::fread(head.data(), 1, head.size(), file) != head.size() ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32 width = BigEndian32(head.data() + 16), height = BigEndian32(head.data() + 20);
    if (width > uint32(kMaxSide) || height > uint32(kMaxSide)) return PictureSize{-1, -1};
    return PictureSize{static_cast<int32>(width), static_cast<int32>(height)};
}

cairo_status_t ReadFromFile(void* file, unsigned char* data, unsigned int length) {
    return std::fread(data, 1, length, static_cast<FILE*>(file)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_READ_ERROR;
}

PictureSurface DecodePng(const std::string& path) {
    FilePtr file = OpenPictureFile(path);
    if (!file) return nullptr;
    const auto size = ReadPngHeader(file.get());
    if (!size || !PictureWithinBounds(*size)) return nullptr;
    std::rewind(file.get());
    PictureSurface s(cairo_image_surface_create_from_png_stream(ReadFromFile, file.get()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

} // namespace

bool PictureWithinBounds(PictureSize size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxSide && size.height <= kMaxSide &&
           int64(size.width) * size.height <= kMaxPicturePixels;
}

PictureKind SniffPicture(const std::string& path) {
    FilePtr file = OpenPictureFile(path);
    if (!file) return PictureKind::kNone;
    std::array<unsigned char, 8> head{};
    const std::size_t n = std::fread(head.data(), 1, head.size(), file.get());
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n == 8 && std::memcmp(head.data(), kPng, 8) == 0) return PictureKind::kPNG;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::kJPEG;
    if (n >= 4 &&
        (std::memcmp(head.data(), "II*\0", 4) == 0 || std::memcmp(head.data(), "MM\0*", 4) == 0))
        return PictureKind::kTIFF;
    if (n >= 6 &&
        (std::memcmp(head.data(), "GIF87a", 6) == 0 || std::memcmp(head.data(), "GIF89a", 6) == 0))
        return PictureKind::kGIF;
    return PictureKind::kNone;
}

std::optional<PictureSize> ReadPictureSize(const std::string& path) {
    switch (SniffPicture(path)) {
    case PictureKind::kPNG: {
        FilePtr file = OpenPictureFile(path);
        auto size = file ? ReadPngHeader(file.get()) : std::nullopt;
        if (!size || size->width <= 0 || size->height <= 0) return std::nullopt;
        return size;
    }
    case PictureKind::kJPEG: {
        JpegReader reader;
        PictureSize size;
        if (!ReadJpeg(path, false, {}, reader, size)) return std::nullopt;
        return size;
    }
    case PictureKind::kTIFF:
    case PictureKind::kGIF: {
        FilePtr file = OpenPictureFile(path);
        if (!file) return std::nullopt;
        return SniffPicture(path) == PictureKind::kTIFF ? ReadTiffSize(file.get())
                                                        : ReadGifSize(file.get());
    }
    default:
        return std::nullopt;
    }
}

PictureSurface DecodePicture(const std::string& path, PictureSize drawn, std::string* why) {
    switch (SniffPicture(path)) {
    case PictureKind::kPNG:
        return DecodePng(path);
    case PictureKind::kJPEG: {
        JpegReader reader;
        PictureSize size;
        if (!ReadJpeg(path, true, drawn, reader, size)) {
            if (why) *why = path + ": " + reader.why;
            return nullptr;
        }
        return std::move(reader.surface);
    }
    case PictureKind::kTIFF: {
        FilePtr file = OpenPictureFile(path);
        return file ? DecodeTiff(file.get()) : nullptr;
    }
    case PictureKind::kGIF: {
        FilePtr file = OpenPictureFile(path);
        return file ? DecodeGif(file.get()) : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace qhost
