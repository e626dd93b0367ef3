/*
 * Reads TIFF pictures into cairo surfaces and writes raster rows as TIFF, with libtiff doing its
 * input and output through callbacks on a TiffStream. The stream works in one of three modes:
 * reading a FILE, writing to a seekable FILE from its current position, or collecting bytes in
 * memory. Decoding checks the size before allocating pixels, then takes a Lab path or libtiff's
 * RGBA path. Writing sets the tags, sends rows from top to bottom and flushes; output that cannot
 * seek is collected in memory and sent at the end. A TiffStream must outlive the TIFF handle
 * opened on it.
 */
#include "host/render/TiffFiles.h"

#include <tiffio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace qhost {

namespace {

// libtiff's messages go nowhere: a damaged picture reads as nothing.
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    // A nonzero result tells libtiff the message is handled, so its global handler is not called
    // as well.
    return 1;
}

// A stream libtiff reads from a FILE*, or writes into one (from where it
// stood when writing began) or into memory.
struct TiffStream {
    // Set only for reading. When both this and out are null, the stream works on bytes.
    FILE* file = nullptr;
    std::vector<std::uint8_t> bytes;
    // Used only in memory mode; the FILE modes rely on the file's own position.
    toff_t position = 0;
    FILE* out = nullptr;
    off_t base = 0;
};

tmsize_t Read(thandle_t h, void* data, tmsize_t size) {
    auto* s = static_cast<TiffStream*>(h);
    // Both writing modes answer 0 bytes, so nothing written can be read back through the stream.
    if (!s->file) return 0;
    return static_cast<tmsize_t>(std::fread(data, 1, static_cast<std::size_t>(size), s->file));
}

tmsize_t Write(thandle_t h, void* data, tmsize_t size) {
    auto* s = static_cast<TiffStream*>(h);
    if (s->out)
        return static_cast<tmsize_t>(std::fwrite(data, 1, static_cast<std::size_t>(size), s->out));
    if (s->file) return 0;
    const auto end = s->position + static_cast<toff_t>(size);
    // Grows but never shrinks: libtiff goes back to patch offsets in places already written.
    // Writing 4 bytes at position 4 of a 100-byte buffer ends at 8 and leaves the size at 100. A
    // gap left by seeking past the end is filled with zeros.
    if (end > s->bytes.size()) s->bytes.resize(end);
    std::memcpy(s->bytes.data() + s->position, data, static_cast<std::size_t>(size));
    s->position = end;
    return size;
}

toff_t Seek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<TiffStream*>(h);
    if (s->out) {
        // libtiff counts offsets from the start of its own data, so only absolute seeks need the
        // base added: with base 100, offset 8 goes to 108 and is reported back as 8. Relative
        // seeks already start from a real file position.
        const off_t to =
            whence == SEEK_SET ? s->base + static_cast<off_t>(offset) : static_cast<off_t>(offset);
        if (::fseeko(s->out, to, whence) != 0) return toff_t(-1);
        return static_cast<toff_t>(::ftello(s->out) - s->base);
    }
    if (s->file) {
        if (::fseeko(s->file, static_cast<off_t>(offset), whence) != 0) return toff_t(-1);
        return static_cast<toff_t>(::ftello(s->file));
    }
    const toff_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? s->bytes.size() : 0;
    // Seeking past the end allocates nothing; the next write does.
    s->position = base + offset;
    return s->position;
}

int Close(thandle_t) {
    // The FILE belongs to the caller and stays open, and the collected bytes must survive for the
    // final copy.
    return 0;
}

toff_t Size(thandle_t h) {
    auto* s = static_cast<TiffStream*>(h);
    if (s->out) {
        // fstat does not see bytes still in the stdio buffer, so they are pushed out first.
        std::fflush(s->out);
        struct stat st {};
        return ::fstat(::fileno(s->out), &st) == 0 ? static_cast<toff_t>(st.st_size - s->base) : 0;
    }
    if (!s->file) return s->bytes.size();
    struct stat st {};
    return ::fstat(::fileno(s->file), &st) == 0 ? static_cast<toff_t>(st.st_size) : 0;
}

int NoMap(thandle_t, void**, toff_t*) {
    // Refusing to map makes libtiff go through Read.
    return 0;
}
void NoUnmap(thandle_t, void*, toff_t) {}

struct TiffClose {
    // Closing a handle opened for writing can still call Write and Seek, so each TiffStream is
    // declared before its TiffPtr and destroyed after it.
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffClose>;

// The options are needed only during the open call and are freed on return. A null result means
// libtiff could not open the stream.
TiffPtr Open(TiffStream& stream, const char* mode) {
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                         TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
    // A header may claim any size: no single allocation beyond a picture's worth.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxPicturePixels * 4);
    return TiffPtr(TIFFClientOpenExt("picture", mode, &stream, Read, Write, Seek, Close, Size,
                                     NoMap, NoUnmap, options.get()));
}

std::optional<PictureSize> SizeOf(TIFF* tiff) {
    uint32_t width = 0, height = 0;
    // The upper limit keeps the unsigned sizes from turning negative in the int32 fields of
    // PictureSize.
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0 ||
        width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    return PictureSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

uint16_t Photometric(ColorFamily family) {
    switch (family) {
    case ColorFamily::kGray:
        return PHOTOMETRIC_MINISBLACK;
    case ColorFamily::kCMYK:
        return PHOTOMETRIC_SEPARATED;
    case ColorFamily::kLab:
        return PHOTOMETRIC_CIELAB;
    default:
        return PHOTOMETRIC_RGB;
    }
}

// libtiff's own Lab conversion takes the white point as the display's and
// shows the paper of a D50 file yellow: 8-bit Lab strips are converted here.
bool IsLabStrips(TIFF* tiff) {
    std::uint16_t photometric = 0, bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    // ReadLab takes whole scanlines with interleaved 8-bit samples, so tiled, planar or deeper Lab
    // files are left to the RGBA reader.
    return photometric == PHOTOMETRIC_CIELAB && bits == 8 && samples >= 3 &&
           planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tiff);
}

bool ReadLab(TIFF* tiff, PictureSize size, std::vector<std::uint32_t>& argb) {
    std::uint16_t samples = 3;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // The row buffer is sized by libtiff but indexed by width and samples, so a shorter scanline
    // is refused: 100 pixels of 4 samples need at least 400 bytes.
    if (TIFFScanlineSize(tiff) < static_cast<tmsize_t>(size.width) * samples) return false;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    for (std::int32_t y = 0; y < size.height; ++y) {
        if (TIFFReadScanline(tiff, line.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
        for (std::int32_t x = 0; x < size.width; ++x) {
            const std::uint8_t* p = line.data() + static_cast<std::size_t>(x) * samples;
            std::uint8_t rgb[3];
            LabToRgb(p[0], p[1], p[2], rgb);
            // A fourth sample is taken as alpha; with three the pixel is opaque.
            const std::uint32_t a = samples >= 4 ? p[3] : 255;
            // Multiplies by alpha and rounds, since cairo stores premultiplied colour: 200 at
            // alpha 128 becomes (25600 + 127) / 255 = 100.
            const auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            argb[static_cast<std::size_t>(y) * size.width + x] =
                a << 24 | c(rgb[0]) << 16 | c(rgb[1]) << 8 | c(rgb[2]);
        }
    }
    return true;
}

// libtiff's RGBA reader for everything else, premultiplied for cairo.
bool ReadRgba(TIFF* tiff, PictureSize size, std::vector<std::uint32_t>& argb) {
    // Top-left orientation makes the first row the top one, as in a cairo surface. The final 0
    // asks libtiff to carry on after a decoding error, so a partly damaged picture can still be
    // shown.
    if (!TIFFReadRGBAImageOriented(tiff, static_cast<std::uint32_t>(size.width),
                                   static_cast<std::uint32_t>(size.height), argb.data(),
                                   ORIENTATION_TOPLEFT, 0))
        return false;
    for (std::uint32_t& p : argb) {
        const std::uint32_t a = TIFFGetA(p);
        const auto c = [a](std::uint32_t v) { return a == 255 ? v : (v * a + 127) / 255; };
        p = a << 24 | c(TIFFGetR(p)) << 16 | c(TIFFGetG(p)) << 8 | c(TIFFGetB(p));
    }
    return true;
}

} // namespace

std::optional<PictureSize> ReadTiffSize(FILE* file) {
    // The file may have been read before, and libtiff expects the header at the start.
    std::rewind(file);
    TiffStream stream;
    stream.file = file;
    TiffPtr tiff = Open(stream, "rm");
    return tiff ? SizeOf(tiff.get()) : std::nullopt;
}

PictureSurface DecodeTiff(FILE* file) {
    std::rewind(file);
    TiffStream stream;
    stream.file = file;
    TiffPtr tiff = Open(stream, "rm");
    if (!tiff) return nullptr;
    const auto size = SizeOf(tiff.get());
    // Checked before the pixel buffer is allocated, so a header claiming a huge picture costs no
    // memory for it.
    if (!size || !PictureWithinBounds(*size)) return nullptr;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size->width) * size->height);
    const bool read = IsLabStrips(tiff.get()) ? ReadLab(tiff.get(), *size, argb)
                                              : ReadRgba(tiff.get(), *size, argb);
    if (!read) return nullptr;
    PictureSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size->width, size->height));
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Copied row by row because cairo's stride may be wider than 4 bytes per pixel.
    for (std::int32_t y = 0; y < size->height; ++y)
        std::memcpy(data + static_cast<std::size_t>(y) * stride,
                    argb.data() + static_cast<std::size_t>(y) * size->width,
                    static_cast<std::size_t>(size->width) * 4);
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

namespace {

[[nodiscard]] bool WriteTiffInto(TiffStream& stream, const RasterRows& image) {
    TiffPtr tiff = Open(stream, "w");
    if (!tiff) return false;
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.Width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.Height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, image.Channels());
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, Photometric(image.Family()));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (image.Family() == ColorFamily::kCMYK) TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
    if (image.Family() == ColorFamily::kLab) {
        // Names the white point the Lab values are measured from, so readers need not assume one.
        float d50[] = {0.3457f, 0.3585f};
        TIFFSetField(t, TIFFTAG_WHITEPOINT, d50);
    }
    if (image.Alpha()) {
        // Declares straight alpha: the colour samples are not multiplied by it.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(image.Resolution()));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(image.Resolution()));
    // Aims at strips of up to 64 KB: rows of 3000 bytes give 65536 / 3000 = 21 rows per strip. A
    // row longer than that gives 0, raised to 1, and the inner max prevents a division by zero.
    const uint32_t rows = std::max<uint32_t>(
        1, static_cast<uint32_t>(65536 / std::max<std::size_t>(1, image.RowBytes())));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rows);
    std::vector<std::uint8_t> row(image.RowBytes());
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        // One row buffer is reused, so the pixels are never held here as a whole.
        image.ReadRow(y, row.data());
        if (TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) < 0) return false;
    }
    // Writes the last strip and the directory while a failure can still be reported; TIFFClose
    // returns nothing.
    return TIFFFlush(t) != 0;
}

} // namespace

ErrorCode WriteTiff(const RasterRows& image, FILE* out) {
    if (!out || image.Width() <= 0 || image.Height() <= 0) return kInvalidParameterError;
    TiffStream stream;
    // A file that can seek takes the strips as they are made; a pipe gets
    // the whole file at the end.
    stream.base = ::ftello(out);
    // ftello gives -1 for a stream that cannot seek, which selects memory mode.
    if (stream.base >= 0) {
        stream.out = out;
        if (!WriteTiffInto(stream, image)) return kFailure;
        // Catches stream errors that libtiff did not report. Bytes may still be buffered, so the
        // caller's own flush or close can fail later.
        return std::ferror(out) ? kFailure : kSuccess;
    }
    if (!WriteTiffInto(stream, image)) return kFailure;
    // The handle was closed when WriteTiffInto returned, so the bytes are final here.
    return std::fwrite(stream.bytes.data(), 1, stream.bytes.size(), out) == stream.bytes.size()
               ? kSuccess
               : kFailure;
}

ErrorCode WriteTiff(const RasterImage& image, FILE* out) {
    const ImageRows rows(image);
    // An image whose rows are not complete is refused before anything reaches the stream.
    return rows.Complete() ? WriteTiff(rows, out) : kInvalidParameterError;
}

} // namespace qhost
