#pragma once
// A file written under a temporary name beside its target and renamed onto it
// once complete, so that a failed write leaves neither a partial target nor
// the temporary file, and an existing target stays as it was until then.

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
    ErrorCode Open();
    // Null before Open or after Commit.
    FILE* Stream() const { return file_; }
    // Flushes, syncs and closes the temporary file, then renames it onto the target.
    ErrorCode Commit();

    const std::string& TemporaryPath() const { return temp_; }

private:
    void Discard();

    std::string target_;
    std::string temp_;
    FILE* file_ = nullptr;
};

} // namespace qhost
