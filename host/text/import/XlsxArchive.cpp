/*
 * Opens a zip package from bytes in memory and inflates its entries through libzip. Open builds
 * the Impl, which holds the buffer and the libzip handle together, and turns away a package with a
 * repeated or unreadable entry name. Stream does the inflating, chunk by chunk into a caller's
 * sink, and Read is a sink that gathers the chunks under a smaller cap. Both add to total_, which
 * runs on over the archive's life, so parts read earlier count against the cap of a later one.
 */
#include "host/text/import/XlsxArchive.h"

#include <zip.h>

#include <array>
#include <unordered_set>

namespace qhost::xlsx {

struct Archive::Impl {
    std::string bytes;
    zip_t* zip = nullptr;
    // The handle goes in the destructor's body, before the members are destroyed, because libzip's
    // source still points into bytes.
    ~Impl() {
        if (zip) zip_discard(zip);
    }
};

std::unique_ptr<Archive> Archive::Open(std::string bytes) {
    auto archive = std::unique_ptr<Archive>(new Archive());
    archive->impl_ = std::make_unique<Impl>();
    Impl& impl = *archive->impl_;
    // The bytes move into the heap-held Impl before libzip sees their address, so the pointer
    // handed over stays good when the archive's owner changes.
    impl.bytes = std::move(bytes);
    if (impl.bytes.empty()) return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    // The source does not own the buffer: the archive keeps it alive.
    zip_source_t* source =
        zip_source_buffer_create(impl.bytes.data(), impl.bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    impl.zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // libzip takes over the source only when the open succeeds; on failure it is still ours to
    // free.
    if (!impl.zip) {
        zip_source_free(source);
        return nullptr;
    }
    // Two entries of one name make the package ambiguous.
    std::unordered_set<std::string_view> seen;
    const zip_int64_t count = zip_get_num_entries(impl.zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(impl.zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !seen.insert(name).second) return nullptr;
    }
    return archive;
}

Archive::~Archive() = default;

bool Archive::Has(std::string_view name) const {
    return zip_name_locate(impl_->zip, std::string(name).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::size_t Archive::DeclaredSize(std::string_view name) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(impl_->zip, std::string(name).c_str(), ZIP_FL_ENC_RAW, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    return static_cast<std::size_t>(stat.size);
}

ReadStatus Archive::Read(std::string_view name, std::string& out) {
    out.clear();
    // A part read whole is held whole: it gets the smaller cap.
    const ReadStatus status = Stream(name, [&out](std::string_view chunk) {
        // Appended before the test, so out can pass the cap by up to one chunk of 64 KiB; a part
        // of exactly 16 MiB still passes.
        out.append(chunk);
        return out.size() <= kMaxWholePartBytes;
    });
    if (status == ReadStatus::kStopped && out.size() > kMaxWholePartBytes) {
        out.clear();
        return ReadStatus::kTooLarge;
    }
    return status;
}

ReadStatus Archive::Stream(std::string_view name,
                           const std::function<bool(std::string_view)>& sink) {
    const zip_int64_t index =
        zip_name_locate(impl_->zip, std::string(name).c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return ReadStatus::kMissing;
    zip_file_t* file = zip_fopen_index(impl_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) return ReadStatus::kDamaged;
    std::array<char, 64 * 1024> chunk;
    std::size_t part = 0;
    ReadStatus status = ReadStatus::kOk;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got < 0) {
            status = ReadStatus::kDamaged;
            break;
        }
        if (got == 0) break;
        const auto n = static_cast<std::size_t>(got);
        // Counted from the bytes inflated and before the sink sees them: the chunk that crosses a
        // cap is not delivered, though earlier ones already were.
        part += n;
        total_ += n;
        if (part > kMaxPartBytes || total_ > kMaxTotalBytes) {
            status = ReadStatus::kTooLarge;
            break;
        }
        if (!sink(std::string_view(chunk.data(), n))) {
            status = ReadStatus::kStopped;
            break;
        }
    }
    // The checksum is checked at the close: a damaged entry read to its end fails here.
    if (zip_fclose(file) != 0 && status == ReadStatus::kOk) status = ReadStatus::kDamaged;
    return status;
}

const char* ReadStatusText(ReadStatus status) {
    switch (status) {
    case ReadStatus::kOk:
        return "read";
    case ReadStatus::kMissing:
        return "a part of the workbook is missing";
    case ReadStatus::kDamaged:
        return "a part of the workbook is damaged or encrypted";
    case ReadStatus::kTooLarge:
        return "a part of the workbook inflates past the size allowed (a zip bomb?)";
    case ReadStatus::kStopped:
        return "reading stopped";
    }
    return "";
}

} // namespace qhost::xlsx
