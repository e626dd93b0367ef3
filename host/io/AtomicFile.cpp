#include "host/io/AtomicFile.h"

#include "host/io/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace qhost {

namespace {

constexpr int kNameAttempts = 64;
constexpr std::size_t kTargetNameInTemporary = 128;

std::string TemporaryNameFor(const std::string& target, uint32 salt) {
    const std::filesystem::path p(target);
    // Only a prefix of the target's name, so that the temporary name stays
    // within the file system's bound on names for any target that fits it.
    std::string name(".");
    name += p.filename().string().substr(0, kTargetNameInTemporary);
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(salt);
    return (p.parent_path() / name).string();
}

std::string FolderOf(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The permission bits the new file takes over: those of the file it replaces,
// so that saving never widens who may read a document.
bool KeepTargetPermissions(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

constexpr std::size_t kStreamBuffer = 64 * 1024;

} // namespace

// The rename is durable only once the folder's entry is on disk too.
bool SyncFolder(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0;
    if (ok) ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    const int number = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && error) *error = "cannot sync " + folder + ": " + std::strerror(number);
    return ok;
}

// One call in place of an fsync per file: the kernel writes the run's data
// together, and syncfs reports a write that failed on its way to disk.
bool SyncFileSystem(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    const int number = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && error) *error = "cannot sync " + folder + ": " + std::strerror(number);
    return ok;
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    Discard();
}

ErrorCode AtomicFile::Fail(const std::string& what) {
    return Fail(what, errno);
}

ErrorCode AtomicFile::Fail(const std::string& what, int number) {
    error_ = what + ": " + std::strerror(number);
    return kFailure;
}

const std::string& AtomicFile::Error() const {
    if (error_.empty() && writeErrno_ != 0)
        error_ = "cannot write " + target_ + ": " + std::strerror(writeErrno_);
    return error_;
}

// The stream writes through these, so that the first failure's errno is kept
// whoever called fwrite.
ssize_t AtomicFile::WriteCookie(void* self, const char* data, std::size_t size) {
    auto* file = static_cast<AtomicFile*>(self);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file->fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (file->writeErrno_ == 0) file->writeErrno_ = n < 0 ? errno : ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(size);
}

int AtomicFile::SeekCookie(void* self, off64_t* offset, int whence) {
    const off64_t at = ::lseek64(static_cast<AtomicFile*>(self)->fd_, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int AtomicFile::CloseCookie(void*) {
    return 0; // the descriptor is closed by its owner, after the sync
}

ErrorCode AtomicFile::Open() {
    error_.clear();
    if (file_ || target_.empty() || std::filesystem::path(target_).filename().empty()) {
        error_ = "not a file name";
        return kFailure;
    }
    if (error_ = WriteTargetProblem(target_); !error_.empty()) return kFailure;
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = TemporaryNameFor(target_, random());
        // O_EXCL (and O_NOFOLLOW): never write through a name someone else
        // made; 0666 lets the umask decide for a new target.
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Fail("cannot create a file in " + FolderOf(target_));
        }
        if (!KeepTargetPermissions(fd, target_)) {
            Fail("cannot keep the permissions of " + target_);
            ::close(fd);
            ::unlink(candidate.c_str());
            return kFailure;
        }
        fd_ = fd;
        writeErrno_ = 0;
        file_ = ::fopencookie(this, "wb", {nullptr, WriteCookie, SeekCookie, CloseCookie});
        if (!file_) {
            Fail("cannot write " + candidate);
            ::close(fd_);
            fd_ = -1;
            ::unlink(candidate.c_str());
            return kFailure;
        }
        std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
        temp_ = std::move(candidate);
        return kSuccess;
    }
    error_ = "no free temporary name in " + FolderOf(target_);
    return kFailure;
}

// Flushes and closes the temporary file, synced or not; on failure the
// reason is kept and the temporary file removed.
bool AtomicFile::Close(bool sync) {
    if (!file_) {
        if (error_.empty()) error_ = "the file is not open";
        return false;
    }
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) {
        Fail("cannot write " + target_, writeErrno_ != 0 ? writeErrno_ : EIO);
    } else if (sync && ::fsync(fd_) != 0) {
        Fail("cannot write " + target_);
        ok = false;
    }
    std::fclose(file_);
    file_ = nullptr;
    if (::close(fd_) != 0 && ok) {
        Fail("cannot write " + target_);
        ok = false;
    }
    fd_ = -1;
    if (!ok) Discard();
    return ok;
}

bool AtomicFile::Rename() {
    if (file_ || temp_.empty()) {
        if (error_.empty()) error_ = "the file is not closed";
        return false;
    }
    // Checked again: a pipe or device put at the name since Open stays.
    bool ok = (error_ = WriteTargetProblem(target_)).empty();
    if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Fail("cannot replace " + target_);
        ok = false;
    }
    if (!ok) {
        Discard();
        return false;
    }
    temp_.clear();
    return true;
}

ErrorCode AtomicFile::Commit() {
    if (!Close(true) || !Rename()) return kFailure;
    return SyncFolder(FolderOf(target_), &error_) ? kSuccess : kFailure;
}

ErrorCode AtomicFile::CloseUnsynced() {
    return Close(false) ? kSuccess : kFailure;
}

ErrorCode AtomicFile::Place() {
    return Rename() ? kSuccess : kFailure;
}

void AtomicFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

} // namespace qhost
