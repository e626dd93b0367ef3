/*
 * Writes through a uniquely named temporary file in the target's own folder and renames it into
 * place on Commit. Open must come first, and the caller writes to Stream() in between. Discard
 * serves both the destructor and a failed Commit, and may run with nothing open.
 */
#include "host/render/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace qhost {

namespace {

constexpr int kNameAttempts = 64;

// For target out/a.pdf, process 42 and salt 7 this gives out/.a.pdf.tmp42-7; sharing the folder
// lets rename replace the target in one step.
std::string TemporaryNameFor(const std::string& target, uint32 salt) {
    const std::filesystem::path p(target);
    std::string name(".");
    name += p.filename().string();
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(salt);
    return (p.parent_path() / name).string();
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    Discard();
}

ErrorCode AtomicFile::Open() {
    if (file_ || target_.empty() || std::filesystem::path(target_).filename().empty())
        return kFailure;
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = TemporaryNameFor(target_, random());
        // O_EXCL: never write through a name someone else made; 0666 lets the umask decide.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a name collision is worth another salt; other errors would recur.
            if (errno == EEXIST) continue;
            return kFailure;
        }
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            ::close(fd);
            ::unlink(candidate.c_str());
            return kFailure;
        }
        temp_ = std::move(candidate);
        return kSuccess;
    }
    return kFailure;
}

ErrorCode AtomicFile::Commit() {
    if (!file_) return kFailure;
    // fflush must precede fsync, which sees only what has left the stdio buffer.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(::fileno(file_)) == 0;
    // fclose stands first so that it runs even when ok is already false.
    ok = std::fclose(file_) == 0 && ok;
    // Cleared before Discard can run, which would otherwise close the stream a second time.
    file_ = nullptr;
    if (!ok || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Discard();
        return kFailure;
    }
    temp_.clear();
    return kSuccess;
}

void AtomicFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

} // namespace qhost
