/*
 * Takes a picture of a single page item: its bounds are measured at construction, and each export
 * draws the item anew into a display list that the renderer turns into a file or stream. Page does
 * the drawing for every export, and the export methods differ in the options they add to
 * Options(). Because the bounds are not measured again, an item moved or resized after
 * construction is still drawn in its old frame.
 */
#include "host/render/SnapshotUtils.h"

#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DisplayListPort.h"
#include "host/render/ModelDrawers.h"

#include <cmath>

using namespace qhost;

namespace {

// Half the stroke weight, added on each side of the bounds: a weight of 4 gives 2. Items without
// graphic attributes or with no positive weight give 0.
PMReal StrokeOutset(const UIDRef& item) {
    InterfacePtr<IGraphicAttributes> attrs(item, IID_IGRAPHICATTRIBUTES);
    return attrs && attrs->Get().strokeWeight > 0 ? attrs->Get().strokeWeight / 2 : 0;
}

} // namespace

SnapshotUtils::SnapshotUtils(const UIDRef& item, PMReal xScale, PMReal yScale, PMReal resolution,
                             PMReal bleed)
    : item_(item), xScale_(xScale), yScale_(yScale), resolution_(resolution) {
    IDataBase* db = item.GetDataBase();
    if (!db || !db->IsValidUID(item.GetUID())) return;
    const PMRect r = GetPasteboardBounds(item);
    // Refuses only bounds empty both ways, so a straight line passes. One 100 wide and 0 high with
    // a stroke of 2 becomes 102 by 2 below; with no stroke or bleed it stays flat and IsValid
    // refuses it.
    if (r.Width() <= 0 && r.Height() <= 0) return;
    const PMReal out = StrokeOutset(item) + std::max<PMReal>(0, bleed);
    bounds_ = PMRect(r.Left() - out, r.Top() - out, r.Right() + out, r.Bottom() + out);
}

// The resolution isn't tested here; the renderer's own request check refuses a bad one.
bool SnapshotUtils::IsValid() const {
    return bounds_.Width() > 0 && bounds_.Height() > 0 && std::isfinite(xScale_) &&
           std::isfinite(yScale_) && xScale_ > 0 && yScale_ > 0;
}

// 0 marks an unknown constant. It lies outside the encoder's 1 to 100, so it can't be mistaken for
// a quality.
int32 SnapshotUtils::JpegQuality(int32 quality) {
    switch (quality) {
    case kSSJPEGLowQuality:
        return 30;
    case kSSJPEGMediumQuality:
        return 60;
    case kSSJPEGHighQuality:
        return 80;
    case kSSJPEGMaximumQuality:
        return 95;
    default:
        return 0;
    }
}

RenderOptions SnapshotUtils::Options() const {
    RenderOptions options;
    options.resolution = resolution_;
    options.findFont = ModelFontFinder();
    return options;
}

ErrorCode SnapshotUtils::Page(RenderPage& page) const {
    if (!IsValid()) return kInvalidParameterError;
    // The scale stretches the picture: draw into a page of the scaled size.
    DisplayListPort port;
    // Scales and moves the top left corner of the bounds to the origin. With Left() 50 and xScale_
    // 2, x = 50 maps to 100 - 100 = 0. Resolution comes on top later: 72 points at scale 2 and 144
    // pixels per inch make 288 pixels.
    port.concat({xScale_, 0, 0, yScale_, -bounds_.Left() * xScale_, -bounds_.Top() * yScale_});
    if (ErrorCode e = ModelDrawers().Draw(item_, port); e != kSuccess) return e;
    page =
        RenderPage{bounds_.Width() * xScale_, bounds_.Height() * yScale_, port.TakeDisplayList()};
    return kSuccess;
}

ErrorCode SnapshotUtils::Export(FILE* stream, const RenderOptions& options) const {
    if (!IsValid() || !stream) return kInvalidParameterError;
    RenderPage page;
    if (ErrorCode e = Page(page); e != kSuccess) return e;
    return RenderToStream({std::move(page)}, options, stream);
}

ErrorCode SnapshotUtils::ExportImageToJPEG(FILE* stream, int32 encoding, int32 quality) const {
    if (encoding != kSSJPEGBaseline && encoding != kSSJPEGProgressive)
        return kInvalidParameterError;
    const int32 q = JpegQuality(quality);
    if (q == 0) return kInvalidParameterError;
    RenderOptions options = Options();
    options.format = OutputFormat::kJPEG;
    options.jpegQuality = q;
    return Export(stream, options);
}

ErrorCode SnapshotUtils::ExportImageToPNG(FILE* stream) const {
    RenderOptions options = Options();
    options.format = OutputFormat::kPNG;
    // With no background the renderer keeps the alpha channel.
    options.background.reset();
    return Export(stream, options);
}

ErrorCode SnapshotUtils::ExportToFile(const std::string& path, int32* missingGlyphs,
                                      std::string* why) const {
    RenderPage page;
    if (ErrorCode e = Page(page); e != kSuccess) return e;
    // The format stays kFromPath, so the extension of `path` decides it. The default white
    // background stays too, so a PNG written here is opaque, unlike one from ExportImageToPNG.
    RenderOptions options = Options();
    options.missingGlyphs = missingGlyphs;
    options.writeError = why;
    return RenderToFile({std::move(page)}, options, path);
}
