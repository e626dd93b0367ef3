#pragma once
// Files from outside the program (documents, the session file, scripts, the
// lists users prepare in an editor, resources, placed pictures) are read one
// way: only a regular file is read (after following links, as opening does),
// up to a size chosen for its kind, and never more than that however the
// file grows while it is read. A folder, pipe, device or socket is refused
// with its name and what it is, before anything waits on it.
//
// Files are written one way too (AtomicFile): the target must be a regular
// file or absent, so that a save never replaces a pipe or a device with a
// file of its own.

#include "host/base/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace qhost {

enum class OutsideFileKind { kDocument, kSession, kScript, kList, kResource, kPicture, kWorkbook };

// The largest file of the kind that is read, in bytes.
std::uintmax_t MaxOutsideFileSize(OutsideFileKind kind);
// "document", "script", "list", ... as messages name the kind.
const char* OutsideFileKindName(OutsideFileKind kind);

// Replaces `bytes` with the file's bytes. kFileTooLargeError when the file is
// larger than its kind allows, kFailure when it cannot be opened or is not a
// regular file; either way `bytes` is empty and the reason (naming the file)
// is in `error`. A `cap` other than 0 takes the place of the kind's bound.
[[nodiscard]] ErrorCode ReadOutsideFile(const std::filesystem::path& file, OutsideFileKind kind,
                                        std::string& bytes, std::string* error = nullptr,
                                        std::uintmax_t cap = 0);

// The same checks, for readers that decode as they read (pictures): an open
// read-only descriptor of the regular file, no larger than its kind allows,
// which the caller closes; -1 with the reason in `error` otherwise.
[[nodiscard]] int OpenOutsideFile(const std::filesystem::path& file, OutsideFileKind kind,
                                  std::string* error = nullptr);

// Empty when a file may be written at `target` (it is a regular file or there
// is none); otherwise why not, naming the target.
std::string WriteTargetProblem(const std::filesystem::path& target);

// "a folder", "a pipe", "a device", ... for the file type in a stat mode.
const char* FileTypeName(unsigned mode);

} // namespace qhost
