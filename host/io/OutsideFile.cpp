#include "host/io/OutsideFile.h"

#include "host/base/HugePages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace qhost {

namespace {

constexpr std::uintmax_t kMiB = 1024 * 1024;
constexpr std::size_t kChunk = 64 * 1024;

std::string Quoted(const std::filesystem::path& file) {
    return file.string();
}

std::string SizeText(std::uintmax_t bytes) {
    if (bytes >= kMiB) return std::to_string(bytes / kMiB) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLarge(const std::filesystem::path& file, OutsideFileKind kind, std::uintmax_t cap) {
    return Quoted(file) + " is too large: a " + OutsideFileKindName(kind) +
           " file may be at most " + SizeText(cap);
}

std::string NotRegular(const std::filesystem::path& file, OutsideFileKind kind, unsigned mode) {
    return Quoted(file) + " is " + FileTypeName(mode) + ", not a " + OutsideFileKindName(kind) +
           " file";
}

// No descriptor, and why.
int Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return -1;
}

ErrorCode Fail(std::string* error, std::string why, std::string& bytes) {
    bytes.clear();
    if (error) *error = std::move(why);
    return kFailure;
}

ErrorCode ReadFail(std::string* error, const std::filesystem::path& file, std::string& bytes) {
    return Fail(error, "cannot read " + Quoted(file) + ": " + std::strerror(errno), bytes);
}

// read(2), again when a signal interrupts it.
ssize_t ReadSome(int fd, char* to, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, to, n);
        if (got >= 0 || errno != EINTR) return got;
    }
}

ErrorCode TooLargeFail(std::string* error, std::string why, std::string& bytes) {
    Fail(error, std::move(why), bytes);
    return kFileTooLargeError;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

std::uintmax_t MaxOutsideFileSize(OutsideFileKind kind) {
    switch (kind) {
    case OutsideFileKind::kDocument:
    case OutsideFileKind::kPicture:
        return 1024 * kMiB;
    case OutsideFileKind::kSession:
    case OutsideFileKind::kResource:
    case OutsideFileKind::kScript:
    case OutsideFileKind::kList:
        return 64 * kMiB;
    case OutsideFileKind::kWorkbook:
        return 256 * kMiB; // what the import filter inflates of one workbook at most
    }
    return 0;
}

const char* OutsideFileKindName(OutsideFileKind kind) {
    switch (kind) {
    case OutsideFileKind::kDocument:
        return "document";
    case OutsideFileKind::kSession:
        return "session";
    case OutsideFileKind::kScript:
        return "script";
    case OutsideFileKind::kList:
        return "list";
    case OutsideFileKind::kResource:
        return "resource";
    case OutsideFileKind::kPicture:
        return "picture";
    case OutsideFileKind::kWorkbook:
        return "workbook";
    }
    return "";
}

const char* FileTypeName(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return "a regular file";
    case S_IFDIR:
        return "a folder";
    case S_IFIFO:
        return "a pipe";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a link";
    default:
        return "not a regular file";
    }
}

namespace {

// OpenOutsideFile, and in `code` whether a refusal is for the file's size.
int OpenRegularFile(const std::filesystem::path& file, OutsideFileKind kind, std::string* error,
                    ErrorCode& code, std::uintmax_t cap) {
    code = kFailure;
    const std::string path = file.string();
    // Looked at before it is opened, so that opening a device has no effect;
    // looked at again once open, since the name may have changed in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Refuse(error, "cannot open " + Quoted(file) + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Refuse(error, NotRegular(file, kind, st.st_mode));
    // Without O_NONBLOCK, a pipe put in its place would block the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return Refuse(error, "cannot open " + Quoted(file) + ": " + std::strerror(errno));
    if (::fstat(fd.get(), &st) != 0)
        return Refuse(error, "cannot read " + Quoted(file) + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Refuse(error, NotRegular(file, kind, st.st_mode));
    if (static_cast<std::uintmax_t>(st.st_size) > cap) {
        code = kFileTooLargeError;
        return Refuse(error, TooLarge(file, kind, cap));
    }
    // A regular file reads as any other from here on.
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return Refuse(error, "cannot read " + Quoted(file) + ": " + std::strerror(errno));
    code = kSuccess;
    return fd.release();
}

} // namespace

int OpenOutsideFile(const std::filesystem::path& file, OutsideFileKind kind, std::string* error) {
    ErrorCode code = kSuccess;
    return OpenRegularFile(file, kind, error, code, MaxOutsideFileSize(kind));
}

ErrorCode ReadOutsideFile(const std::filesystem::path& file, OutsideFileKind kind,
                          std::string& bytes, std::string* error, std::uintmax_t cap) {
    bytes.clear();
    if (cap == 0) cap = MaxOutsideFileSize(kind);
    ErrorCode code = kSuccess;
    FileDescriptor fd(OpenRegularFile(file, kind, error, code, cap));
    if (fd.get() < 0) return code;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return Fail(error, "cannot read " + Quoted(file) + ": " + std::strerror(errno), bytes);
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > cap) return TooLargeFail(error, TooLarge(file, kind, cap), bytes);

    // The bytes go straight into their buffer, sized once from the file: a
    // picture of tens of megabytes is neither copied nor grown as it is read.
    bytes.reserve(static_cast<std::size_t>(size));
    AdviseHugePages(bytes);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ReadSome(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0) return ReadFail(error, file, bytes);
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    // A file that shrank while it was read ends where its bytes end.
    if (filled < bytes.size()) {
        bytes.resize(filled);
        return kSuccess;
    }
    // One that grew is read on, up to one byte past the cap, which is
    // enough to refuse it.
    char chunk[kChunk];
    for (;;) {
        const std::uintmax_t room = cap + 1 - bytes.size();
        const ssize_t n = ReadSome(
            fd.get(), chunk, static_cast<std::size_t>(std::min<std::uintmax_t>(room, kChunk)));
        if (n < 0) return ReadFail(error, file, bytes);
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > cap) return TooLargeFail(error, TooLarge(file, kind, cap), bytes);
    }
    return kSuccess;
}

std::string WriteTargetProblem(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.string().c_str(), &st) != 0) return {}; // absent: the write makes it
    if (S_ISREG(st.st_mode)) return {};
    return Quoted(target) + " is " + FileTypeName(st.st_mode) +
           ", not a regular file: it was left as it was";
}

} // namespace qhost
