/*
 * Recognises images by their header bytes and places a file in a document as a new frame beside a
 * target item. The header readers are tried in turn and give a format name and a pixel size. The
 * command's Do runs Place, which hands the file to the filter registered for its extension or else
 * builds a frame holding one content item; Do then holds the document's would-be file size against
 * a bound. The bytes, read once, serve for the size, the format name and the stored copy.
 */
#include "host/model/Place.h"

#include "host/io/DocumentFile.h"
#include "host/io/OutsideFile.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelOps.h"
#include "host/model/StoredGraphics.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"

#include <cctype>
#include <filesystem>

namespace qhost {

namespace {

// Most significant byte first: 01 02 gives 0x0102, which is 258. The caller must already have
// tested that at + bytes lies within the string.
uint32 Big(const std::string& b, std::size_t at, int bytes) {
    uint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Goes from the last byte down, so the first byte ends up least significant: 01 02 gives 0x0201,
// which is 513. Same precondition as Big.
uint32 Little(const std::string& b, std::size_t at, int bytes) {
    uint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// A zero side counts as no image, and the upper bound keeps the casts to int32 from turning
// negative.
std::optional<ImageInfo> Sized(const char* format, uint32 w, uint32 h) {
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return ImageInfo{format, static_cast<int32>(w), static_cast<int32>(h)};
}

std::optional<ImageInfo> Png(const std::string& b) {
    // 24 bytes cover the 8-byte signature, the chunk's length and name (4 each), and the width and
    // height (4 each).
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return Sized("png", Big(b, 16, 4), Big(b, 20, 4));
}

std::optional<ImageInfo> Gif(const std::string& b) {
    if (b.size() < 10 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0))
        return std::nullopt;
    return Sized("gif", Little(b, 6, 2), Little(b, 8, 2));
}

std::optional<ImageInfo> Bmp(const std::string& b) {
    if (b.size() < 26 || b.compare(0, 2, "BM") != 0) return std::nullopt;
    const auto h = static_cast<int32>(Little(b, 22, 4)); // negative: stored top-down
    // A height of -200 gives 200. Widening to int64 lets the lowest int32 be negated without
    // overflow; the result, 0x80000000, is then refused by Sized.
    return Sized("bmp", Little(b, 18, 4), static_cast<uint32>(h < 0 ? -static_cast<int64>(h) : h));
}

std::optional<ImageInfo> Jpeg(const std::string& b) {
    if (b.size() < 4 || static_cast<uint8>(b[0]) != 0xFF || static_cast<uint8>(b[1]) != 0xD8)
        return std::nullopt;
    // The walk starts behind the two-byte start marker and goes from segment to segment until it
    // meets a frame header.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8>(b[at]) != 0xFF) return std::nullopt;
        const uint8 marker = static_cast<uint8>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length field behind them, so only the two marker
        // bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const uint32 length = Big(b, at + 2, 2);
        // The length counts its own two bytes, so a smaller value cannot be right.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame, so their
        // contents must not be read as a size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker 2, length 2, sample precision 1, height 2 and width 2 make 9 bytes. The
            // height comes first, hence the width at + 7 and the height at + 5.
            if (at + 9 > b.size()) return std::nullopt;
            return Sized("jpeg", Big(b, at + 7, 2), Big(b, at + 5, 2));
        }
        // The length leaves out the marker, hence the 2: a segment at 2 with length 16 is followed
        // by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageInfo> Tiff(const std::string& b) {
    if (b.size() < 8) return std::nullopt;
    // The explicit length 4 is needed because the signature contains a zero byte, which would end
    // a plain C string early.
    const bool little = b.compare(0, 4, "II*\0", 4) == 0;
    const bool big = b.compare(0, 4, "MM\0*", 4) == 0;
    if (!little && !big) return std::nullopt;
    auto read = [&](std::size_t at, int bytes) {
        return little ? Little(b, at, bytes) : Big(b, at, bytes);
    };
    const std::size_t ifd = read(4, 4);
    if (ifd + 2 > b.size()) return std::nullopt;
    const uint32 count = read(ifd, 2);
    uint32 w = 0, h = 0;
    for (uint32 i = 0; i < count; ++i) {
        // The directory is a 2-byte count and then entries of 12 bytes: with the directory at 8,
        // entry 1 starts at 8 + 2 + 12 = 22.
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (entry + 12 > b.size()) return std::nullopt;
        const uint32 tag = read(entry, 2);
        const uint32 type = read(entry + 2, 2);
        // Type 3 is a 16-bit value held in the first two bytes of the field. Reading four in a
        // big-endian file would turn 640 (0x0280) into 0x02800000.
        const uint32 value = type == 3 ? read(entry + 8, 2) : read(entry + 8, 4);
        if (tag == 256) w = value;
        if (tag == 257) h = value;
    }
    // A width or height tag that was not found leaves its 0, which Sized refuses.
    return Sized("tiff", w, h);
}

} // namespace

std::optional<ImageInfo> ReadImageInfoFromBytes(const std::string& bytes) {
    // The signatures all differ in their first byte, so at most one reader accepts the data and
    // the order does not change the result.
    for (auto reader : {Png, Jpeg, Gif, Tiff, Bmp})
        if (auto info = reader(bytes)) return info;
    return std::nullopt;
}

// The map is built on the first call, so a filter can be registered during start-up whatever the
// order of static initialisation.
std::map<std::string, PlaceImportFilter, std::less<>>& PlaceImportFilters() {
    static std::map<std::string, PlaceImportFilter, std::less<>> filters;
    return filters;
}

namespace {

// "Report.XLSX" is looked up as "xlsx". The pointer refers into the shared map and holds until
// that entry is erased.
const PlaceImportFilter* FilterFor(const std::string& path) {
    std::string kind = std::filesystem::path(path).extension().string();
    if (kind.empty()) return nullptr;
    kind.erase(0, 1);
    for (char& c : kind)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto& filters = PlaceImportFilters();
    const auto it = filters.find(kind);
    return it == filters.end() ? nullptr : &it->second;
}

} // namespace

std::optional<ImageInfo> ReadImageInfo(const std::string& path) {
    std::string bytes;
    if (ReadOutsideFile(path, OutsideFileKind::kPicture, bytes) != kSuccess) return std::nullopt;
    return ReadImageInfoFromBytes(bytes);
}

} // namespace qhost

// A place whose document the reader would refuse fails, and the command
// processor puts back what it changed: no document is ever made that cannot
// be opened again. The size is the file a save would write now. Measuring it
// writes the whole document out in memory, so it is done only for a file
// large enough to matter (a 64th of the bound): placing a thousand small
// pictures must not write the document a thousand times. Many small files
// that together pass the bound are still refused by the save, before it
// writes anything.
ErrorCode PlaceCmd::Do() {
    error_.clear();
    const ErrorCode e = Place();
    if (e != kSuccess) return e;
    // Place has already refused a null database, so db can be dereferenced below.
    IDataBase* db = place_.target.GetDataBase();
    const qhost::Application* app = qhost::Application::Current();
    const std::uintmax_t cap =
        app ? app->MaxDocumentFileSize() : qhost::MaxDataBaseFileSize("document");
    std::error_code sizeError;
    // The error_code form does not throw. If the size cannot be had, the place that has already
    // succeeded stands without the measurement.
    const std::uintmax_t placedSize =
        std::filesystem::file_size(import_.uri.GetFilePath(), sizeError);
    if (sizeError || placedSize < cap / 64) return kSuccess;
    // A document of exactly the bound is still accepted.
    if (const std::uintmax_t size = qhost::DataBaseFileSize(*db, "document"); size > cap) {
        error_ = import_.uri.GetFilePath() + " was not placed: with it " +
                 qhost::TooLargeToOpenAgain("document", size, cap);
        return kFileTooLargeError;
    }
    return kSuccess;
}

// The checks come before any change. A failure after the first CreatePageItem returns without
// removing what was made and relies on the command processor to put it back.
ErrorCode PlaceCmd::Place() {
    using namespace qhost::model;
    const UIDRef& target = place_.target;
    IDataBase* db = target.GetDataBase();
    if (!db || import_.db != db || !import_.uri.IsFile()) return kInvalidParameterError;
    if (db->GetClass(target.GetUID()) == kPlaceRefusedTargetClass) return kInvalidParameterError;
    InterfacePtr<IHierarchy> hierarchy(target, IID_IHIERARCHY);
    // The target needs a parent because the new frame becomes its sibling.
    if (!hierarchy || !hierarchy->GetParentUID().IsValid()) return kInvalidParameterError;
    const PMRect bounds(place_.topLeft.X(), place_.topLeft.Y(), place_.bottomRight.X(),
                        place_.bottomRight.Y());
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return kInvalidParameterError;

    const std::string path = import_.uri.GetFilePath();
    // A kind with an import filter is placed by that filter.
    if (const qhost::PlaceImportFilter* filter = qhost::FilterFor(path)) {
        UIDRef placed;
        const ErrorCode e = (*filter)({db, hierarchy->GetParentUID(), bounds, path}, placed);
        if (e != kSuccess) return e;
        // The item list is set only after the filter has succeeded. Do's size check still follows
        // for such a file.
        SetItemList(UIDList(placed));
        return kSuccess;
    }
    // Only a regular file of a picture's size is placed, read once.
    std::string bytes;
    if (qhost::ReadOutsideFile(path, qhost::OutsideFileKind::kPicture, bytes) != kSuccess)
        return kFailure;
    const auto image = qhost::ReadImageInfoFromBytes(bytes);

    // The new frame sits beside the target, under the same parent.
    const UIDRef parent(db, hierarchy->GetParentUID());
    // The corner comes in pasteboard coordinates, but the frame's matrix is relative to the
    // parent. If the parent is only shifted by (30, 10), the corner (50, 20) becomes (20, 10).
    const PMMatrix toParent = InnerToPasteboardMatrix(parent).Inverse();
    const PMPoint origin = toParent.Transform(bounds.LeftTop());
    // The path starts at 0, 0 and the matrix alone carries the position.
    const UID frame = CreatePageItem(db, kSplineItemBoss, parent.GetUID(),
                                     {RectPath(PMRect(0, 0, bounds.Width(), bounds.Height()))},
                                     PMMatrix(1, 0, 0, 1, origin.X(), origin.Y()));
    if (!frame.IsValid()) return kFailure;
    const UID content = CreatePageItem(db, kImageItemBoss, frame, {});
    if (!content.IsValid()) return kFailure;
    InterfacePtr<IGeometry> geometry(db, content, IID_IGEOMETRY);
    InterfacePtr<IPlacedContent> placed(db, content, IID_IPLACEDCONTENT);
    if (!geometry || !placed) return kFailure;
    // An image of 640 by 480 pixels gets content of 640 by 480 even in a frame of 200 by 100:
    // nothing is scaled to fit here.
    const PMReal w = image ? image->width : bounds.Width();
    const PMReal h = image ? image->height : bounds.Height();
    SetRectGeometry(geometry, PMRect(0, 0, w, h));
    placed->Set(path, image ? image->width : 0, image ? image->height : 0);
    // The graphic keeps the bytes it was placed from, beside its link.
    if (InterfacePtr<IStoredGraphic> stored(db, content, IID_ISTOREDGRAPHIC); stored) {
        // The format must be found before the bytes are moved away on the next line.
        std::string format = qhost::SniffGraphicFormat(bytes);
        stored->Set(std::move(format), std::move(bytes));
    }
    SetItemList(UIDList(UIDRef(db, frame)));
    return kSuccess;
}
