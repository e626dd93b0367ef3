/*
 * Writes a prepared snapshot to a JPEG file and finds names for such files that are not taken yet.
 * The two jobs are separate: MakeUniqueFileName only tests names and reserves none, so a name
 * should be used soon after it is found.
 */
#include "frame/snapshot/SnapshotExport.h"

#include "host/io/StreamUtil.h"
#include "host/render/SnapshotUtils.h"

#include <limits>
#include <string>
#include <system_error>

namespace {

// The host's encoding and quality settings that the export uses.
constexpr int32 kJpegEncoding = kSSJPEGBaseline;
constexpr int32 kJpegQuality = kSSJPEGMaximumQuality;

// Base pic, joiner _, counter 3 and extension jpg give pic_3.jpg. Text is joined as UTF-8 and read
// back as UTF-8, so names outside ASCII survive.
std::filesystem::path Candidate(const std::filesystem::path& folder, const WideString& base,
                                const char* joiner, int32 counter, const WideString& extension) {
    const std::string name =
        base.ToUTF8() + joiner + std::to_string(counter) + "." + extension.ToUTF8();
    return folder / std::filesystem::u8path(name);
}

bool Exists(const std::filesystem::path& p) {
    // The link itself is examined, not its target, so a link that points nowhere also counts as
    // taken.
    std::error_code ec;
    // A name that cannot be examined counts as taken: writing to it is no safer.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    return exists ||
           (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory);
}

} // namespace

[[nodiscard]] ErrorCode ExportItemAsJpeg(const SnapshotUtils& snapshot,
                                         const std::filesystem::path& file) {
    const auto out = StreamUtil::CreateFileStreamWrite(file);
    if (!out) return 1;
    if (ErrorCode e = snapshot.ExportImageToJPEG(out->GetFILE(), kJpegEncoding, kJpegQuality);
        e != kSuccess)
        return e; // the stream goes unclosed: the file stays as it was
    // Closing completes the file, so its code is the result of the export.
    return out->Close();
}

bool16 MakeUniqueFileName(std::filesystem::path* out, const std::filesystem::path& folder,
                          const WideString& base, const WideString& extension, int32* counter) {
    if (!out || !counter) return kFalse;
    *out = Candidate(folder, base, "_", *counter, extension);
    for (int32 tries = 1; Exists(*out); ++tries) {
        // Tested before the increment, since going past the largest int32 is undefined. After
        // giving up, the counter keeps the last number tried.
        if (tries >= kMaxUniqueFileNameTries || *counter == std::numeric_limits<int32>::max()) {
            out->clear();
            return kFalse;
        }
        ++*counter;
        *out = Candidate(folder, base, " ", *counter, extension);
    }
    return kTrue;
}
