#include "host/io/AtomicFile.h"

#include "host/io/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace qhost {

namespace {

constexpr int kNameAttempts = 64;
constexpr std::size_t kTargetNameInTemporary = 128;

std::string TemporaryNameFor(const std::string& target, pid_t pid, uint32 salt) {
    const std::size_t file = target.rfind('/') + 1; // 0 for a name without a folder
    // Only a prefix of the target's name, so that the temporary name stays
    // within the file system's bound on names for any target that fits it.
    std::string name = target.substr(0, file);
    name += '.';
    name.append(target, file, kTargetNameInTemporary);
    name += ".tmp";
    name += std::to_string(pid);
    name += '-';
    name += std::to_string(salt);
    return name;
}

std::string FolderOf(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

constexpr std::size_t kStreamBuffer = 64 * 1024;

} // namespace

FolderHandle::FolderHandle(std::string path) : path_(std::move(path)) {
    if (path_.empty()) path_ = ".";
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) error_ = "cannot open the folder " + path_ + ": " + std::strerror(errno);
    std::random_device random;
    salt_ = (uint64{random()} << 32) | random();
    pid_ = ::getpid();
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// One call in place of an fsync per file: the kernel writes the run's data
// together, and syncfs reports a write that failed on its way to disk.
bool FolderHandle::SyncFileSystem(std::string* error) const {
    if (fd_ >= 0 && ::syncfs(fd_) == 0) return true;
    if (error) *error = fd_ < 0 ? error_ : "cannot sync " + path_ + ": " + std::strerror(errno);
    return false;
}

// The rename is durable only once the folder's entry is on disk too.
bool FolderHandle::Sync(std::string* error) const {
    if (fd_ >= 0 && (::fsync(fd_) == 0 || errno == EINVAL)) // some file systems cannot sync folders
        return true;
    if (error) *error = fd_ < 0 ? error_ : "cannot sync " + path_ + ": " + std::strerror(errno);
    return false;
}

// splitmix64 over a random start: distinct for every file of a run.
uint32 FolderHandle::NextSalt() {
    uint64 z = (salt_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<uint32>(z ^ (z >> 31));
}

bool SyncFolder(const std::string& folder, std::string* error) {
    return FolderHandle(folder).Sync(error);
}

AtomicFile::AtomicFile(std::string target)
    : target_(std::move(target)), name_(target_), dir_(AT_FDCWD) {}

AtomicFile::AtomicFile(FolderHandle& folder, std::string name)
    : target_(folder.Path() + (folder.Path().ends_with('/') ? "" : "/") + name),
      name_(std::move(name)), dir_(folder.Descriptor()), folder_(&folder) {}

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

// Every write of the file's bytes goes through here, so that the first
// failure's errno is kept whoever called fwrite.
bool AtomicFile::WriteAll(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (writeErrno_ == 0) writeErrno_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

ssize_t AtomicFile::WriteCookie(void* self, const char* data, std::size_t size) {
    return static_cast<AtomicFile*>(self)->WriteAll(data, size) ? static_cast<ssize_t>(size) : -1;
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

// The target must be a regular file (after following links) or absent; a
// regular file's mode is kept for the new file and its rename.
bool AtomicFile::CheckTarget() {
    struct stat st {};
    targetExisted_ = false;
    if (::fstatat(dir_, name_.c_str(), &st, 0) != 0) return true; // absent: the write makes it
    if (S_ISREG(st.st_mode)) {
        targetExisted_ = true;
        targetMode_ = st.st_mode;
        return true;
    }
    // Said as every writer says it; the decision stands on what was found here.
    error_ = WriteTargetProblem(target_);
    if (error_.empty()) error_ = target_ + " is not a regular file: it was left as it was";
    return false;
}

// Creates the temporary file beside the target and leaves its descriptor in fd_.
bool AtomicFile::CreateTemporary() {
    error_.clear();
    // In a held folder, a name alone: never one that leads out of it.
    const bool named = folder_ ? !name_.empty() && name_.find('/') == std::string::npos
                               : !std::filesystem::path(name_).filename().empty();
    if (file_ || fd_ >= 0 || !temp_.empty() || !named) {
        error_ = "not a file name";
        return false;
    }
    if (folder_ && !folder_->IsOpen()) {
        error_ = folder_->Error();
        return false;
    }
    if (!CheckTarget()) return false;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate =
            folder_ ? TemporaryNameFor(name_, folder_->ProcessID(), folder_->NextSalt())
                    : TemporaryNameFor(name_, ::getpid(), std::random_device{}());
        // O_EXCL (and O_NOFOLLOW): never write through a name someone else
        // made; 0666 lets the umask decide for a new target.
        const int fd = ::openat(dir_, candidate.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Fail("cannot create a file in " + FolderOf(target_));
            return false;
        }
        // The permission bits of the file it replaces, so that saving never
        // widens who may read a document.
        if (targetExisted_ && ::fchmod(fd, targetMode_ & 07777) != 0) {
            Fail("cannot keep the permissions of " + target_);
            ::close(fd);
            ::unlinkat(dir_, candidate.c_str(), 0);
            return false;
        }
        fd_ = fd;
        writeErrno_ = 0;
        temp_ = std::move(candidate);
        return true;
    }
    error_ = "no free temporary name in " + FolderOf(target_);
    return false;
}

ErrorCode AtomicFile::Open() {
    if (!CreateTemporary()) return kFailure;
    file_ = ::fopencookie(this, "wb", {nullptr, WriteCookie, SeekCookie, CloseCookie});
    if (!file_) {
        Fail("cannot write " + temp_);
        Discard();
        return kFailure;
    }
    std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
    return kSuccess;
}

ErrorCode AtomicFile::WriteUnsynced(std::string_view bytes) {
    if (!CreateTemporary()) return kFailure;
    bool ok = WriteAll(bytes.data(), bytes.size());
    if (!ok) Fail("cannot write " + target_, writeErrno_);
    if (::close(fd_) != 0 && ok) {
        Fail("cannot write " + target_);
        ok = false;
    }
    fd_ = -1;
    if (!ok) Discard();
    return ok ? kSuccess : kFailure;
}

// Flushes, syncs and closes the temporary file; on failure the reason is
// kept and the temporary file removed.
bool AtomicFile::CloseSynced() {
    if (!file_) {
        if (error_.empty()) error_ = "the file is not open";
        return false;
    }
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) {
        Fail("cannot write " + target_, writeErrno_ != 0 ? writeErrno_ : EIO);
    } else if (::fsync(fd_) != 0) {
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
    if (file_ || fd_ >= 0 || temp_.empty()) {
        if (error_.empty()) error_ = "the file is not closed";
        return false;
    }
    // A target that was absent is taken only while it still is, without
    // another look-up; whatever was put at the name since is checked again,
    // so that a pipe or device made there meanwhile stays.
    bool placed = false, ok = true;
    if (!targetExisted_) {
        placed = ::renameat2(dir_, temp_.c_str(), dir_, name_.c_str(), RENAME_NOREPLACE) == 0;
        if (!placed && errno != EEXIST && errno != EINVAL && errno != ENOSYS) {
            Fail("cannot replace " + target_);
            ok = false;
        }
    }
    if (ok && !placed) {
        ok = CheckTarget();
        if (ok && ::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) != 0) {
            Fail("cannot replace " + target_);
            ok = false;
        }
    }
    if (!ok) {
        Discard();
        return false;
    }
    temp_.clear();
    return true;
}

ErrorCode AtomicFile::Commit() {
    if (!CloseSynced() || !Rename()) return kFailure;
    const bool synced = folder_ ? folder_->Sync(&error_) : SyncFolder(FolderOf(target_), &error_);
    return synced ? kSuccess : kFailure;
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
        ::unlinkat(dir_, temp_.c_str(), 0);
        temp_.clear();
    }
}

} // namespace qhost
