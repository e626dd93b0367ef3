#pragma once
// Plays display lists into picture files: PNG, JPEG, TIFF and GIF (raster,
// at a resolution), SVG, PDF and EPS (vector, in points). Files are written
// atomically: a render that fails leaves no file behind, and an existing file
// of the same name is replaced only by a complete one.

#include "host/render/DisplayList.h"
#include "host/render/FontLibrary.h"
#include "host/render/RasterImage.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qhost {

enum class OutputFormat { kFromPath, kPNG, kJPEG, kSVG, kPDF, kEPS, kTIFF, kGIF };

// The format named by the file's extension (.png, .jpg, .jpeg, .svg, .pdf,
// .eps, .tif, .tiff, .gif, any case); kFromPath when it names none.
OutputFormat FormatFromPath(const std::string& path);

struct RenderOptions {
    // kFromPath: take the format from the file's extension.
    OutputFormat format = OutputFormat::kFromPath;
    // The page size in points, for RenderDisplayList.
    PMReal width = 612;
    PMReal height = 792;
    // Pixels per inch of raster output.
    PMReal resolution = 72;
    // The colour family of raster output: JPEG takes grey, RGB and CMYK, TIFF
    // all four, PNG and GIF RGB only (anything else is refused).
    ColorFamily colorFamily = ColorFamily::kRGB;
    // Placed pictures decoded whole, not at the size they are drawn.
    bool fullResolutionPictures = false;
    // Painted under the drawing. None leaves PNG and TIFF transparent (with
    // alpha) and vector pages unpainted; JPEG and GIF, which have no alpha,
    // are then white.
    std::optional<RGBColor> background = RGBColor{1, 1, 1};
    // 1..100.
    int32 jpegQuality = 90;
    // Finds font files by family and style; empty: the installed fonts (fontconfig).
    FontFileFinder findFont;
    // When set, the glyphs drawn as missing-glyph boxes (no font, or no glyph
    // for the character in it) are added to it, so that callers can tell.
    int32* missingGlyphs = nullptr;
    // Every glyph drawn as a filled outline, in PDF too, where text otherwise
    // stays text with its fonts embedded: benchmarks weigh the two.
    bool outlineGlyphs = false;
    // When set and the file cannot be written, why (the system's reason,
    // naming the file).
    std::string* writeError = nullptr;
};

struct RenderPage {
    PMReal width = 0; // points
    PMReal height = 0;
    DisplayList list;
};

// Pixel size of a page of that size in points at that resolution.
std::pair<int32, int32> PixelSize(PMReal width, PMReal height, PMReal resolution);

// Writes the pages to `path`. PDF takes any number of pages, each of its own
// size; the other formats exactly one. kInvalidParameterError for options or
// pages it cannot draw (no format, sizes not positive, a raster over 32767
// pixels a side, a matrix that cannot be inverted), kFailure when the file
// cannot be written.
[[nodiscard]] ErrorCode RenderToFile(const std::vector<RenderPage>& pages,
                                     const RenderOptions& options, const std::string& path);

// The same into an open stream, in options.format (which must name one). What
// a failed render has written to the stream is the caller's to discard.
[[nodiscard]] ErrorCode RenderToStream(const std::vector<RenderPage>& pages,
                                       const RenderOptions& options, FILE* out);

// Writes an ARGB32 or RGB24 image in a raster format (PNG, JPEG, TIFF, GIF)
// and colour family, keeping its alpha where asked and the format can (PNG,
// TIFF) unless no pixel is transparent; kInvalidParameterError for a format,
// family or alpha it cannot.
[[nodiscard]] ErrorCode WriteSurface(cairo_surface_t* surface, OutputFormat format,
                                     ColorFamily family, bool alpha, PMReal resolution,
                                     int32 jpegQuality, FILE* out);

// One page of options.width by options.height points.
[[nodiscard]] ErrorCode RenderDisplayList(const DisplayList& list, const RenderOptions& options,
                                          const std::string& path);

} // namespace qhost
