#pragma once
// A workbook package held in memory and read through libzip. Only the parts
// asked for are inflated, each found by its name and read by index with the
// lengths the inflater actually returns; the sizes the archive declares are
// never trusted. Each part and the whole reading are capped, so a small file
// that inflates to gigabytes (a zip bomb) is refused after at most the cap,
// in chunks, with bounded memory. An entry that is damaged or encrypted fails
// only a reading that needs it.

#include "host/base/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qhost::xlsx {

// The most one part may inflate to, and all parts of one reading together.
constexpr std::size_t kMaxPartBytes = std::size_t(128) << 20;
// The most a part read whole (not streamed) may inflate to.
constexpr std::size_t kMaxWholePartBytes = std::size_t(16) << 20;
constexpr std::size_t kMaxTotalBytes = std::size_t(256) << 20;

enum class ReadStatus {
    kOk,
    kMissing,  // no entry of that name
    kDamaged,  // the entry cannot be inflated (damaged, encrypted, unknown method)
    kTooLarge, // the entry inflates past a cap
    kStopped,  // the reader asked to stop early
};

class Archive {
public:
    // Null when the bytes are not a zip archive or two entries share a name;
    // the archive keeps the bytes.
    static std::unique_ptr<Archive> Open(std::string bytes);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool Has(std::string_view name) const;
    // The size the archive declares for the part, 0 when none: a hint for
    // sizing buffers, never a bound, since the file may lie.
    std::size_t DeclaredSize(std::string_view name) const;
    // The whole part into `out`.
    [[nodiscard]] ReadStatus Read(std::string_view name, std::string& out);
    // The part in chunks as they inflate; `sink` returns false to stop.
    [[nodiscard]] ReadStatus Stream(std::string_view name,
                                    const std::function<bool(std::string_view)>& sink);
    std::size_t BytesRead() const { return total_; }

private:
    Archive() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t total_ = 0;
};

// A sentence for a status, for messages.
const char* ReadStatusText(ReadStatus status);

} // namespace qhost::xlsx
