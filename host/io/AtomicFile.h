#pragma once
// A file written under a temporary name beside its target and renamed onto it
// once complete, so that a failed write leaves neither a partial target nor
// the temporary file, and an existing target stays as it was until then.
// Pictures, documents and the session file are all saved this way.
//
// The temporary name is unique and created exclusively, so nothing planted
// beside the target (a link, another save's file) is ever written through,
// and two saves to one target each rename a complete file of their own: the
// target always holds a whole save that reported success. An existing
// target's permission bits carry over to the new file, and the data and then
// the folder are synced so that a crash after Commit cannot lose the file.
// A run that writes many files into one folder (WriteFileBatch) holds the
// folder open (FolderHandle) and makes each file in it by name: its bytes in
// one write under the temporary name, closed unsynced (WriteUnsynced); then
// one sync of the file system makes all of them durable, each is renamed into
// place (Place) and the folder is synced once: a crash before the file
// system's sync leaves only temporary files, never a torn file under a name.
//
// Whatever writes through Stream() (an encoder, the document writer), the
// system's reason for the first failed write is kept, so that Error() says
// why (no space left, the file too large) even when the writer only saw that
// it failed.
// A target that exists must be a regular file (after following links): a
// pipe, device or folder at that name is refused and left as it was.

#include "host/base/Types.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qhost {

// A folder opened once for a run of files, so that every file of the run is
// created, checked and renamed in that same folder, whatever happens to its
// path meanwhile, without looking the path up again for each.
class FolderHandle {
public:
    // Opens the folder; IsOpen() is false, with the reason in Error(), when
    // it cannot be.
    explicit FolderHandle(std::string path);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    // Syncs every file written on the folder's file system; false, with the
    // reason in `error`, when it cannot (a write that failed on its way to disk).
    bool SyncFileSystem(std::string* error) const;
    // Syncs the folder's entries (the names renamed into it).
    bool Sync(std::string* error) const;
    // A fresh number for a temporary name: unforeseeable from outside, and
    // cheap enough to draw once per file of a long run.
    uint32 NextSalt();
    // This process, as temporary names carry it.
    pid_t ProcessID() const { return pid_; }

private:
    std::string path_;
    std::string error_;
    int fd_ = -1;
    uint64 salt_ = 0;
    pid_t pid_ = 0;
};

class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    // A file named `name` (no folder in it) in the open folder, which must
    // outlive this object.
    AtomicFile(FolderHandle& folder, std::string name);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; kFailure when the folder cannot take it.
    [[nodiscard]] ErrorCode Open();
    // Null before Open or after Commit.
    FILE* Stream() const { return file_; }
    // Flushes, syncs and closes the temporary file, renames it onto the
    // target and syncs the folder.
    [[nodiscard]] ErrorCode Commit();
    // For a run of files, in place of Open and Stream(): creates the
    // temporary file, writes `bytes` to it in one go and closes it without a
    // sync; the caller makes it durable, then calls Place. On failure, the
    // reason is in Error() and nothing of the file is left.
    [[nodiscard]] ErrorCode WriteUnsynced(std::string_view bytes);
    // Renames the closed temporary file onto the target; the folder's sync
    // is the caller's.
    [[nodiscard]] ErrorCode Place();

    // Why Open, WriteUnsynced, Place or Commit failed, or why a write to
    // Stream() failed (the system's reason, naming the target); empty
    // otherwise.
    const std::string& Error() const;

    // The write that failed first, as errno gives it; 0 when none has.
    int WriteErrno() const { return writeErrno_; }

private:
    bool WriteAll(const char* data, std::size_t size);
    static ssize_t WriteCookie(void* self, const char* data, std::size_t size);
    static int SeekCookie(void* self, off64_t* offset, int whence);
    static int CloseCookie(void* self);

    void Discard();
    ErrorCode Fail(const std::string& what);
    ErrorCode Fail(const std::string& what, int number);
    bool CreateTemporary();
    bool CheckTarget();
    bool CloseSynced();
    bool Rename();

    std::string target_;
    // The target and the temporary file as the system calls take them:
    // relative to dir_ (a held folder, or the working folder).
    std::string name_;
    std::string temp_;
    int dir_;
    FolderHandle* folder_ = nullptr;
    // What CheckTarget found at the target: a regular file's mode, or none.
    bool targetExisted_ = false;
    unsigned targetMode_ = 0;
    mutable std::string error_;
    FILE* file_ = nullptr;
    int fd_ = -1;
    int writeErrno_ = 0;
};

// Syncs the folder's entries (the names renamed into it) to disk; false, with
// the reason in `error`, when it cannot.
bool SyncFolder(const std::string& folder, std::string* error = nullptr);

} // namespace qhost
