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
// A target that exists must be a regular file (after following links): a
// pipe, device or folder at that name is refused and left as it was.

#include "host/base/Types.h"

#include <cstdio>
#include <string>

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

    const std::string& TemporaryPath() const { return temp_; }
    // Why Open or Commit failed (the system's reason), empty otherwise.
    const std::string& Error() const { return error_; }

private:
    void Discard();
    ErrorCode Fail(const std::string& what);

    std::string target_;
    std::string temp_;
    std::string error_;
    FILE* file_ = nullptr;
};

} // namespace qhost
