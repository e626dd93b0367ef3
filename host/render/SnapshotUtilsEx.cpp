/*
 * Draws an item once into a kept page and encodes that page for the exports. Draw fills drawn_
 * through the base class's Page. Write calls Draw itself when nothing has been drawn, then sends
 * the page with the chosen options to RenderToStream. The exporters check their settings and pass
 * Write a format, an alpha choice and, for JPEG, a quality. A page stays in use until a later Draw
 * replaces it.
 */
#include "host/render/SnapshotUtilsEx.h"

#include <algorithm>
#include <cmath>

using namespace qhost;

namespace {

// A value that is not finite loses to the other: Larger(NaN, 300) is 300. When neither is finite,
// b comes back as it is.
PMReal Larger(PMReal a, PMReal b) {
    if (!std::isfinite(a)) return b;
    if (!std::isfinite(b)) return a;
    return std::max(a, b);
}

} // namespace

// An unknown colour space is stored as RGB so that family_ holds a valid value; familyKnown_
// remembers the mismatch and makes Draw refuse.
SnapshotUtilsEx::SnapshotUtilsEx(const UIDRef& item, PMReal xScale, PMReal yScale,
                                 PMReal desiredResolution, PMReal minimumResolution, PMReal bleed,
                                 int32 colorSpace, bool16 alpha, bool16 fullResolutionGraphics)
    : SnapshotUtils(item, xScale, yScale, Larger(desiredResolution, minimumResolution), bleed),
      resolution_(Larger(desiredResolution, minimumResolution)),
      family_(IsColorFamily(colorSpace) ? static_cast<ColorFamily>(colorSpace) : ColorFamily::kRGB),
      familyKnown_(IsColorFamily(colorSpace)), alpha_(alpha),
      fullResolution_(fullResolutionGraphics) {}

ErrorCode SnapshotUtilsEx::Draw(int32, int32, PMReal, int32, int32, IdleTimer*, const void*,
                                int32) {
    if (!familyKnown_) return kInvalidParameterError;
    RenderPage page;
    if (ErrorCode e = Page(page); e != kSuccess) return e;
    // Reached only on success, so a failed redraw keeps the earlier page.
    drawn_ = std::move(page);
    return kSuccess;
}

ErrorCode SnapshotUtilsEx::Write(FILE* stream, OutputFormat format, bool keepAlpha,
                                 int32 jpegQuality) {
    if (!stream) return kInvalidParameterError;
    if (!drawn_)
        if (ErrorCode e = Draw(0, 0, 0, 0, 0, nullptr, nullptr, 0); e != kSuccess) return e;
    RenderOptions options = Options();
    options.format = format;
    options.resolution = resolution_;
    options.colorFamily = family_;
    options.fullResolutionPictures = fullResolution_;
    options.jpegQuality = jpegQuality;
    // With no background set, uncovered areas stay transparent instead of being laid on white.
    if (keepAlpha) options.background.reset();
    return RenderToStream({*drawn_}, options, stream);
}

ErrorCode SnapshotUtilsEx::ExportImageToJPEG(FILE* stream, int32 encoding, int32 quality, bool16) {
    // The encoding is only checked here; it is not passed on to Write.
    if (encoding != kSSJPEGBaseline && encoding != kSSJPEGProgressive)
        return kInvalidParameterError;
    const int32 q = JpegQuality(quality);
    if (q == 0) return kInvalidParameterError;
    return Write(stream, OutputFormat::kJPEG, false, q);
}

ErrorCode SnapshotUtilsEx::ExportImageToTIFF(FILE* stream, int32, bool16 withAlpha) {
    return Write(stream, OutputFormat::kTIFF, alpha_ && withAlpha);
}

ErrorCode SnapshotUtilsEx::ExportImageToGIF(FILE* stream, int32, bool16) {
    return Write(stream, OutputFormat::kGIF, false);
}

ErrorCode SnapshotUtilsEx::ExportImageToPNG(FILE* stream, int32) {
    return Write(stream, OutputFormat::kPNG, alpha_);
}
