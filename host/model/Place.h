#pragma once
// Placing a file: the place command imports a file at a rectangle next to a
// target item and makes a new graphic frame there holding the placed
// content. An image (PNG, JPEG, GIF, TIFF, BMP) gets its pixel size from the
// file's header and is one point a pixel; any other file becomes placed
// content of the rectangle's size. Either way the content links to the file.

#include "host/model/Links.h"
#include "host/model/ModelCommands.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// A group is no frame: the place command refuses it as a target.
constexpr ClassID kPlaceRefusedTargetClass = kGroupItemBoss;
constexpr ClassID kPlaceCmdBoss = qhost::ids::M + 0x93;

namespace qhost {

struct ImageInfo {
    std::string format; // "png", "jpeg", "gif", "tiff", "bmp"
    int32 width = 0;
    int32 height = 0;
};

// The format and pixel size from an image file's header; nothing for a file
// that is not one of the formats, cannot be read, or whose header is cut short.
[[nodiscard]] std::optional<ImageInfo> ReadImageInfo(const std::string& path);
[[nodiscard]] std::optional<ImageInfo> ReadImageInfoFromBytes(const std::string& bytes);

// Import filters, by file kind: the lower-case extension without its dot
// ("xlsx"). A filter makes the placed item itself, under `parent` at the
// pasteboard bounds, inside the place command, and answers it in `placed`;
// the layers above the model (text) register theirs when the session starts.
struct PlaceImportRequest {
    IDataBase* db = nullptr;
    UID parent;
    PMRect bounds;
    std::string path;
};
using PlaceImportFilter = std::function<ErrorCode(const PlaceImportRequest&, UIDRef& placed)>;
std::map<std::string, PlaceImportFilter, std::less<>>& PlaceImportFilters();

} // namespace qhost

// Where to place: the target item, the rectangle's corners in pasteboard
// coordinates, and two options of the real host (accepted, not used).
struct PlaceData {
    UIDRef target;
    PMPoint topLeft, bottomRight;
    bool16 option1 = kFalse;
    bool16 option2 = kTrue;
};

// What to place: the database it goes into and the file's URI (the four
// further values of the real host are accepted and not used).
struct ImportData {
    IDataBase* db = nullptr;
    URI uri;
};

// Item list afterwards: the new frame, whose one child is the placed content.
// kInvalidParameterError for a missing or refused target, an empty
// rectangle, another database; kFailure when the file cannot be read;
// kFileTooLargeError, with nothing changed and the reason in GetError, when
// the document with the file placed would be larger than the reader opens.
class PlaceCmd : public ModelCommand {
public:
    PlaceCmd() : ModelCommand("Place", kPlaceCmdBoss) {}
    PlaceData& GetPlaceData() { return place_; }
    ImportData& GetImportData() { return import_; }
    [[nodiscard]] ErrorCode Do() override;
    // Why the place was refused, for the user; empty otherwise.
    const std::string& GetError() const { return error_; }

private:
    [[nodiscard]] ErrorCode Place();

    PlaceData place_;
    ImportData import_;
    std::string error_;
};
