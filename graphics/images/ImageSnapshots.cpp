/*
 * Draws an image through the host's snapshot object and writes it to a new file in the format
 * chosen in the panel. MakeImageSnapshot fixes scale, resolution, colour space and alpha;
 * ExportImageSnapshot then draws, finds a free name, opens a stream, writes and closes. Both read
 * the panel, so it must not change between the two calls.
 */
#include "graphics/images/ImageSnapshots.h"

#include "frame/snapshot/SnapshotExport.h"
#include "graphics/images/ImageSettings.h"
#include "host/io/StreamUtil.h"
#include "host/render/SnapshotUtilsEx.h"

#include <tuple>

namespace {

// The drawing settings of image export, as the host names them by number.
constexpr int32 kDrawingFlags = 512;
constexpr int32 kDrawMode = 0;
constexpr PMReal kGreekBelow = 7.0;
constexpr int32 kDrawingSpace = 1;
constexpr int32 kTransparencies = 3;

// Gives the host's colour space for a mode; CMYK is the fallback, as in the settings.
int32 ColorSpaceOf(ImageMode mode) {
    switch (mode) {
    case ImageMode::kGray:
        return kSSGrayScale;
    case ImageMode::kRgb:
        return kSSRGB;
    case ImageMode::kLab:
        return kSSLab;
    case ImageMode::kCmyk:
        break;
    }
    return kSSCMYK;
}

// The format here must be the one that gave the file its extension, so ExportImageSnapshot uses a
// single reading for both.
[[nodiscard]] ErrorCode WriteFormat(SnapshotUtilsEx& snapshot, ImageFormat format, FILE* out) {
    switch (format) {
    case ImageFormat::kTif:
        return snapshot.ExportImageToTIFF(out, 1, kTrue);
    case ImageFormat::kGif:
        return snapshot.ExportImageToGIF(out, 1, kFalse);
    case ImageFormat::kPng:
        return snapshot.ExportImageToPNG(out, 0);
    case ImageFormat::kJpg:
        break;
    }
    return snapshot.ExportImageToJPEG(out, 0, 3, kTrue);
}

} // namespace

// Null when the panel or the image's database is missing; ExportImageSnapshot accepts that null
// and answers 1.
std::shared_ptr<SnapshotUtilsEx> MakeImageSnapshot(const UIDRef& image, IPanelControlData* panel) {
    if (!panel || !image.GetDataBase()) return nullptr;
    const ImageSettings s = ReadImageSettings(panel);
    // JPEG cannot hold an alpha channel and GIF is written without one here; TIFF and PNG ask for
    // it.
    const bool16 alpha =
        s.format == ImageFormat::kGif || s.format == ImageFormat::kJpg ? kFalse : kTrue;
    // Both resolutions go to the host as they are, whereas the Photoshop script picks one of the
    // two.
    return std::make_shared<SnapshotUtilsEx>(image, s.scaleX, s.scaleY, s.resolutionA,
                                             s.resolutionB, 0.0, ColorSpaceOf(s.mode), alpha,
                                             s.fullResolution ? kTrue : kFalse);
}

[[nodiscard]] ErrorCode ExportImageSnapshot(const std::shared_ptr<SnapshotUtilsEx>& snapshot,
                                            IPanelControlData* panel,
                                            const std::filesystem::path& folder, int32* counter,
                                            std::filesystem::path* output) {
    // Cleared before the checks, so every failure leaves an empty path.
    if (output) output->clear();
    if (!snapshot || !panel || !counter || !output) return 1;
    // The writers draw again when this drawing failed, and report it then.
    std::ignore = snapshot->Draw(kDrawingFlags, kDrawMode, kGreekBelow, kDrawingSpace,
                                 kTransparencies, nullptr, nullptr, 0);
    // Read after the drawing, while the alpha choice was made with the snapshot: a switch from jpg
    // to png in between would write a PNG from a snapshot made without alpha.
    const ImageFormat format = ReadImageSettings(panel).format;
    std::filesystem::path file;
    // The counter may be raised here to get past taken names; moving beyond the name just used is
    // left to the caller.
    if (!MakeUniqueFileName(&file, folder, WideString::FromUTF8("Bitmap"),
                            WideString::FromUTF8(ImageFormatExtension(format)), counter))
        return 1;
    const auto stream = StreamUtil::CreateFileStreamWrite(file);
    if (!stream) return 1;
    if (ErrorCode e = WriteFormat(*snapshot, format, stream->GetFILE()); e != kSuccess)
        return e; // the unclosed stream leaves no file behind
    // Closing can still fail after a good write, so the path is handed out only once the close has
    // succeeded.
    if (ErrorCode e = stream->Close(); e != kSuccess) return e;
    *output = file;
    return kSuccess;
}
