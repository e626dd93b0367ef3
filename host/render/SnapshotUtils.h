#pragma once
// Snapshots of page items: a picture of an item (with its children) cut to its
// bounds, drawn by the same renderer and drawers as pages, written as JPEG,
// PNG or any of the renderer's formats.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/render/Renderer.h"

#include <cstdio>
#include <string>

// The host's JPEG settings.
enum SSJPEGEncoding : int32 { kSSJPEGBaseline = 0, kSSJPEGProgressive = 1 };
enum SSJPEGQuality : int32 {
    kSSJPEGLowQuality = 0,
    kSSJPEGMediumQuality = 1,
    kSSJPEGHighQuality = 2,
    kSSJPEGMaximumQuality = 3
};

class SnapshotUtils {
public:
    // A snapshot of the item at `resolution` pixels per inch, scaled by
    // (xScale, yScale); `bleed` points are added around its bounds.
    explicit SnapshotUtils(const UIDRef& item, PMReal xScale = 1.0, PMReal yScale = 1.0,
                           PMReal resolution = 72.0, PMReal bleed = 0.0);

    // The area drawn, in pasteboard coordinates; empty when the item has no bounds.
    const PMRect& GetSnapshotBounds() const { return bounds_; }
    // Whether the item exists and has an area to draw.
    bool IsValid() const;

    // Writes the picture into an open stream. kInvalidParameterError for an
    // item that cannot be drawn or settings the host does not have, kFailure
    // when the stream cannot take it. Baseline JPEG either way: progressive
    // files are not written here.
    [[nodiscard]] ErrorCode ExportImageToJPEG(FILE* stream, int32 encoding = kSSJPEGBaseline,
                                              int32 quality = kSSJPEGHighQuality) const;
    [[nodiscard]] ErrorCode ExportImageToPNG(FILE* stream) const;
    // Writes the picture to a file in the format its name gives; a failure
    // leaves no file, and `why`, when given, gets the system's reason. The
    // glyphs drawn as missing-glyph boxes are added to `missingGlyphs` when it
    // is given, as a page render counts them.
    [[nodiscard]] ErrorCode ExportToFile(const std::string& path, int32* missingGlyphs = nullptr,
                                         std::string* why = nullptr) const;

    // The libjpeg quality (1..100) of a quality setting; 0 for none.
    static int32 JpegQuality(int32 quality);

protected:
    // The item drawn on a page of the snapshot's size.
    [[nodiscard]] ErrorCode Page(qhost::RenderPage& page) const;
    [[nodiscard]] ErrorCode Export(FILE* stream, const qhost::RenderOptions& options) const;
    qhost::RenderOptions Options() const;

private:
    UIDRef item_;
    PMRect bounds_;
    PMReal xScale_, yScale_, resolution_;
};
