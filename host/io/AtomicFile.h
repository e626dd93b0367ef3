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
// A run that writes many files into one folder (WriteFileBatch) closes each
// unsynced (CloseUnsynced), makes them all durable with one sync of the file
// system (SyncFileSystem), then renames each into place (Place) and syncs the
// folder once: a crash before that sync leaves only temporary files.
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
#include <sys/types.h>

namespace qhost {

class AtomicFile {
public:
    explicit AtomicFile(std::string target);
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
    // For a run of files: flushes and closes the temporary file without a
    // sync; the caller makes it durable, then calls Place.
    [[nodiscard]] ErrorCode CloseUnsynced();
    // Renames the closed temporary file onto the target; the folder's sync
    // is the caller's.
    [[nodiscard]] ErrorCode Place();

    const std::string& TemporaryPath() const { return temp_; }
    // Why Open or Commit failed, or why a write to Stream() failed (the
    // system's reason, naming the target); empty otherwise.
    const std::string& Error() const;

    // The write that failed first, as errno gives it; 0 when none has.
    int WriteErrno() const { return writeErrno_; }

private:
    static ssize_t WriteCookie(void* self, const char* data, std::size_t size);
    static int SeekCookie(void* self, off64_t* offset, int whence);
    static int CloseCookie(void* self);

    void Discard();
    ErrorCode Fail(const std::string& what);
    ErrorCode Fail(const std::string& what, int number);
    bool Close(bool sync);
    bool Rename();

    std::string target_;
    std::string temp_;
    mutable std::string error_;
    FILE* file_ = nullptr;
    int fd_ = -1;
    int writeErrno_ = 0;
};

// Syncs the folder's entries (the names renamed into it) to disk; false, with
// the reason in `error`, when it cannot.
bool SyncFolder(const std::string& folder, std::string* error = nullptr);
// Syncs every file written on the folder's file system; false, with the
// reason in `error`, when it cannot (a write that failed on its way to disk).
bool SyncFileSystem(const std::string& folder, std::string* error = nullptr);

} // namespace qhost
