/*
 * Turns recorded pages into picture files, either as pixels or as vector drawing commands. A
 * request is checked as a whole first; raster formats then go through WriteRaster, which draws one
 * page on an image surface and hands it to WriteSurface for encoding, while vector formats go
 * through WriteVector, where cairo streams its output as the pages are drawn. Both paths share
 * DrawPage, so background, scale, font lookup and the missing glyph count work alike. RenderToFile
 * wraps the stream version in an AtomicFile and commits it only after the render has succeeded.
 */
#include "host/render/Renderer.h"

#include "host/io/AtomicFile.h"
#include "host/render/DisplayListPlayer.h"
#include "host/render/GifFiles.h"
#include "host/render/ImageSurfaces.h"
#include "host/render/JpegWriter.h"
#include "host/render/PngWriter.h"
#include "host/render/TiffFiles.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

namespace qhost {

namespace {

constexpr PMReal kPointsPerInch = 72;
constexpr int32 kMaxPixels = 32767; // cairo's limit for image surfaces
constexpr PMReal kMaxResolution = 10000;

// Destroying the last reference to a vector surface also finishes it, which can still call
// WriteToFile. The FILE passed to MakeVectorSurface therefore has to stay open until the pointer
// is gone, on error returns too.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

bool IsRaster(OutputFormat f) {
    return f == OutputFormat::kPNG || f == OutputFormat::kJPEG || f == OutputFormat::kTIFF ||
           f == OutputFormat::kGIF;
}

// The default case answers for PNG and GIF. Vector formats would land there as well, so both
// callers test IsRaster first and the colour family has no say in vector output.
bool TakesFamily(OutputFormat format, ColorFamily family) {
    switch (format) {
    case OutputFormat::kTIFF:
        return true;
    case OutputFormat::kJPEG:
        return family != ColorFamily::kLab;
    default:
        return family == ColorFamily::kRGB;
    }
}

bool KeepsAlpha(OutputFormat format) {
    return format == OutputFormat::kPNG || format == OutputFormat::kTIFF;
}

// Cairo's write callback; `closure` is the FILE given when the surface was made. A short write
// becomes an error status that cairo keeps on the surface, which is how WriteVector learns of a
// full disk after drawing.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    FILE* file = static_cast<FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

bool ValidPageSize(const RenderPage& page) {
    return std::isfinite(page.width) && std::isfinite(page.height) && page.width > 0 &&
           page.height > 0;
}

// The order of the tests matters: an empty list is refused before pages[0] is read, and page sizes
// and resolution are known to be finite and positive before PixelSize computes with them. The JPEG
// quality must be in range for every format, even those that don't use it.
[[nodiscard]] ErrorCode CheckRequest(const std::vector<RenderPage>& pages,
                                     const RenderOptions& options, OutputFormat format) {
    if (format == OutputFormat::kFromPath || pages.empty()) return kInvalidParameterError;
    if (format != OutputFormat::kPDF && pages.size() != 1) return kInvalidParameterError;
    if (!std::all_of(pages.begin(), pages.end(), ValidPageSize)) return kInvalidParameterError;
    if (options.jpegQuality < 1 || options.jpegQuality > 100) return kInvalidParameterError;
    if (IsRaster(format) && !TakesFamily(format, options.colorFamily))
        return kInvalidParameterError;
    if (IsRaster(format)) {
        if (!std::isfinite(options.resolution) || options.resolution <= 0 ||
            options.resolution > kMaxResolution)
            return kInvalidParameterError;
        const auto [w, h] = PixelSize(pages[0].width, pages[0].height, options.resolution);
        if (w > kMaxPixels || h > kMaxPixels) return kInvalidParameterError;
    }
    return kSuccess;
}

void PaintBackground(cairo_t* cr, const std::optional<RGBColor>& background) {
    if (!background) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, background->r, background->g, background->b);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws one page through a context of its own, which is gone on return, so no matrix or clip
// carries over to the next page. `scale` is device units per point: 1 for vector surfaces,
// resolution / 72 for raster ones, so 144 pixels per inch gives 2.
[[nodiscard]] ErrorCode DrawPage(cairo_surface_t* surface, const RenderPage& page,
                                 const std::optional<RGBColor>& background, PMReal scale,
                                 const RenderOptions& options, FontLibrary& fonts) {
    ContextPtr cr(cairo_create(surface));
    PaintBackground(cr.get(), background);
    cairo_scale(cr.get(), scale, scale);
    DisplayListPlayer player(cr.get(), fonts);
    if (options.outlineGlyphs) player.DrawGlyphsAsOutlines();
    if (options.fullResolutionPictures) player.DecodePicturesWhole();
    ErrorCode result = player.Play(page.list);
    // Added before the result is looked at, so glyphs missed by a failed page count too, and added
    // rather than assigned, so a document of several pages gives one total.
    if (options.missingGlyphs) *options.missingGlyphs += player.MissingGlyphs();
    // A cairo context keeps its first error and ignores later drawing, so one test at the end
    // covers the whole page. An error from the player takes precedence.
    if (result == kSuccess && cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) result = kFailure;
    return result;
}

[[nodiscard]] ErrorCode WriteRaster(const RenderPage& page, const RenderOptions& options,
                                    OutputFormat format, FontLibrary& fonts, FILE* out) {
    const auto [w, h] = PixelSize(page.width, page.height, options.resolution);
    SurfacePtr surface(CreateImageSurface(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return kOutOfMemoryError;
    std::optional<RGBColor> background = options.background;
    // The surface starts out fully transparent. Formats without alpha get white here, which also
    // makes `!background` false below, so WriteSurface is asked for alpha only when nothing was
    // painted under the drawing.
    if (!KeepsAlpha(format) && !background) background = RGBColor{1, 1, 1};
    if (ErrorCode e = DrawPage(surface.get(), page, background, options.resolution / kPointsPerInch,
                               options, fonts);
        e != kSuccess)
        return e;
    return WriteSurface(surface.get(), format, options.colorFamily, !background, options.resolution,
                        options.jpegQuality, out);
}

// Returns null for a format that isn't vector, which WriteVector reports as kFailure. The first
// page's size opens the surface; for SVG and EPS it is the only size, as CheckRequest lets just
// PDF have several pages.
SurfacePtr MakeVectorSurface(OutputFormat format, const RenderPage& first, FILE* out) {
    cairo_surface_t* s = nullptr;
    switch (format) {
    case OutputFormat::kSVG:
        s = cairo_svg_surface_create_for_stream(WriteToFile, out, first.width, first.height);
        // States the document's size in points, so that it matches the units the page is measured
        // in.
        cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PT);
        break;
    case OutputFormat::kPDF:
        s = cairo_pdf_surface_create_for_stream(WriteToFile, out, first.width, first.height);
        break;
    case OutputFormat::kEPS:
        s = cairo_ps_surface_create_for_stream(WriteToFile, out, first.width, first.height);
        cairo_ps_surface_set_eps(s, 1);
        break;
    default:
        break;
    }
    return SurfacePtr(s);
}

[[nodiscard]] ErrorCode WriteVector(const std::vector<RenderPage>& pages,
                                    const RenderOptions& options, OutputFormat format,
                                    FontLibrary& fonts, FILE* out) {
    SurfacePtr surface = MakeVectorSurface(format, pages.front(), out);
    if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return kFailure;
    for (const RenderPage& page : pages) {
        // Cairo takes a new PDF page size only before anything is drawn on that page, so this has
        // to precede DrawPage, whose background is already drawing.
        if (format == OutputFormat::kPDF)
            cairo_pdf_surface_set_size(surface.get(), page.width, page.height);
        if (ErrorCode e = DrawPage(surface.get(), page, options.background, 1, options, fonts);
            e != kSuccess)
            return e;
        // DrawPage's context no longer exists, so a fresh one ends the page. The page being shown
        // belongs to the surface, so any context on it will do.
        ContextPtr cr(cairo_create(surface.get()));
        cairo_show_page(cr.get());
    }
    // Finishing writes what cairo has held back, such as the end of a PDF, through WriteToFile.
    // The status is read only afterwards, or a failure in those last writes would go unnoticed.
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? kSuccess : kFailure;
}

} // namespace

ErrorCode WriteSurface(cairo_surface_t* surface, OutputFormat format, ColorFamily family,
                       bool alpha, PMReal resolution, int32 jpegQuality, FILE* out) {
    if (!IsRaster(format) || !TakesFamily(format, family) || (alpha && !KeepsAlpha(format)))
        return kInvalidParameterError;
    // With alpha the PNG writer gets the surface itself; without, it gets rows that SurfaceRows
    // has already laid on white.
    if (format == OutputFormat::kPNG)
        return alpha ? WritePng(surface, resolution, out)
                     : WritePng(SurfaceRows(surface, family, false, resolution), out);
    if (format == OutputFormat::kGIF)
        return WriteGif(RasterFromSurface(surface, family, alpha, resolution), out);
    // The encoders take the rows straight from the drawing. A drawing with no
    // transparent pixel needs no alpha channel: a TIFF is then written
    // without one, as a PNG is.
    if (format == OutputFormat::kTIFF && alpha &&
        SurfaceRows(surface, family, true, resolution).Opaque())
        alpha = false;
    const SurfaceRows rows(surface, family, alpha, resolution);
    if (!rows.Readable()) return kInvalidParameterError;
    return format == OutputFormat::kJPEG ? WriteJpeg(rows, out, jpegQuality) : WriteTiff(rows, out);
}

// Only the last extension counts: "page.pdf.PNG" gives PNG. An unknown or absent one returns
// kFromPath, which CheckRequest then refuses.
OutputFormat FormatFromPath(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which bytes outside ASCII would be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return OutputFormat::kPNG;
    if (ext == ".jpg" || ext == ".jpeg") return OutputFormat::kJPEG;
    if (ext == ".svg") return OutputFormat::kSVG;
    if (ext == ".pdf") return OutputFormat::kPDF;
    if (ext == ".eps") return OutputFormat::kEPS;
    if (ext == ".tif" || ext == ".tiff") return OutputFormat::kTIFF;
    if (ext == ".gif") return OutputFormat::kGIF;
    return OutputFormat::kFromPath;
}

std::pair<int32, int32> PixelSize(PMReal width, PMReal height, PMReal resolution) {
    const auto pixels = [&](PMReal points) {
        // For example, 612 points at 300 pixels per inch give 612 * 300 / 72 = 2550 pixels.
        const PMReal p = std::round(points * resolution / kPointsPerInch);
        // Clamped before the cast, since converting a value beyond int32's range is undefined. The
        // upper bound is one above the limit on purpose: 40000 pixels become 32768, which
        // CheckRequest still sees as too large. A tiny page gets at least one pixel.
        return static_cast<int32>(std::clamp(p, 1.0, static_cast<PMReal>(kMaxPixels) + 1));
    };
    return {pixels(width), pixels(height)};
}

[[nodiscard]] ErrorCode RenderToStream(const std::vector<RenderPage>& pages,
                                       const RenderOptions& options, FILE* out) {
    if (options.format == OutputFormat::kFromPath || !out) return kInvalidParameterError;
    if (ErrorCode e = CheckRequest(pages, options, options.format); e != kSuccess) return e;
    FontLibrary fonts(options.findFont);
    return IsRaster(options.format)
               ? WriteRaster(pages.front(), options, options.format, fonts, out)
               : WriteVector(pages, options, options.format, fonts, out);
}

[[nodiscard]] ErrorCode RenderToFile(const std::vector<RenderPage>& pages,
                                     const RenderOptions& options, const std::string& path) {
    // A copy, because RenderToStream refuses kFromPath and needs the format found here.
    RenderOptions resolved = options;
    if (resolved.format == OutputFormat::kFromPath) resolved.format = FormatFromPath(path);
    // Checked before the file is opened, so a bad request fails without touching the disk.
    if (ErrorCode e = CheckRequest(pages, resolved, resolved.format); e != kSuccess) return e;

    AtomicFile file(path);
    ErrorCode e = file.Open();
    if (e == kSuccess) e = RenderToStream(pages, resolved, file.Stream());
    if (e == kSuccess) e = file.Commit();
    // A failed render leaves its temporary file to go with `file`.
    if (e != kSuccess && options.writeError) *options.writeError = file.Error();
    return e;
}

// The only entry point here that reads options.width and options.height; the others take each
// page's own size.
[[nodiscard]] ErrorCode RenderDisplayList(const DisplayList& list, const RenderOptions& options,
                                          const std::string& path) {
    return RenderToFile({RenderPage{options.width, options.height, list}}, options, path);
}

} // namespace qhost
