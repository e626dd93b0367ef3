#pragma once
// Snapshots with the settings of image export: a colour family, a desired
// and a minimum resolution, alpha kept or laid on white, placed pictures at
// their full size, and writers for JPEG, TIFF, GIF and PNG.

#include "host/render/SnapshotUtils.h"

#include <optional>

// The colour families a snapshot is written in.
enum SnapshotColorSpace : int32 {
    kSSGrayScale = 0,
    kSSRGB = 1,
    kSSCMYK = 2,
    kSSLab = 3,
};

class IdleTimer;

class SnapshotUtilsEx : public SnapshotUtils {
public:
    // The resolution drawn at is the larger of the two; `alpha` keeps
    // transparency where the format can hold it (PNG, TIFF), else the picture
    // lies on white; `fullResolutionGraphics` decodes placed pictures whole
    // instead of at the size they cover.
    SnapshotUtilsEx(const UIDRef& item, PMReal xScale, PMReal yScale, PMReal desiredResolution,
                    PMReal minimumResolution, PMReal bleed, int32 colorSpace, bool16 alpha,
                    bool16 fullResolutionGraphics);

    // Draws the item for the exports that follow. The drawing flags, the
    // greek-below size, the transparency setting, the timer and the class map
    // of the real host are accepted; this host draws everything, always.
    // kInvalidParameterError for an item that cannot be drawn or a colour
    // space it does not have.
    [[nodiscard]] ErrorCode Draw(int32 drawingFlags, int32 drawMode, PMReal greekBelow,
                                 int32 drawingSpace, int32 transparency, IdleTimer* timer,
                                 const void* classMap, int32 reserved);

    // Each writes what Draw drew (drawing first when it has not) in the
    // snapshot's colour family; kInvalidParameterError when the format cannot
    // hold that family (Lab is TIFF's alone; GIF and PNG are RGB).
    [[nodiscard]] ErrorCode ExportImageToJPEG(FILE* stream, int32 encoding, int32 quality,
                                              bool16 embedProfile);
    [[nodiscard]] ErrorCode ExportImageToTIFF(FILE* stream, int32 palette, bool16 withAlpha);
    [[nodiscard]] ErrorCode ExportImageToGIF(FILE* stream, int32 palette, bool16 interlaced);
    [[nodiscard]] ErrorCode ExportImageToPNG(FILE* stream, int32 palette);

    PMReal GetResolution() const { return resolution_; }
    qhost::ColorFamily GetColorFamily() const { return family_; }

private:
    [[nodiscard]] ErrorCode Write(FILE* stream, qhost::OutputFormat format, bool keepAlpha,
                                  int32 jpegQuality = 90);

    PMReal resolution_;
    qhost::ColorFamily family_;
    bool familyKnown_;
    bool alpha_;
    bool fullResolution_;
    std::optional<qhost::RenderPage> drawn_;
};
