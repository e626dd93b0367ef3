#pragma once
// Document files: JSON holding one image per object (its class and the bytes
// of each persistent interface), the bytes of large entries (pictures,
// imported tables) following it in binary. See docs/document-format.md.

#include "host/object/IDataBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ObjectModel;
class ChangeTracker;

namespace qhost {

struct LoadOptions {
    // Refuse data for an implementation that the object's class does not
    // have (a document from a plug-in that is not loaded): dropping it would
    // lose data on the next save. The session file keeps going without it.
    bool refuseUnknownData = true;
    // The largest file read; 0: the file kind's own bound.
    std::uintmax_t maxFileSize = 0;
};

struct LoadResult {
    std::unique_ptr<IDataBase> db; // null on failure
    std::string error;             // why it failed
};

// Checks of the references between a loaded database's objects (a parent
// that lists a missing child, items that contain each other): each model area
// registers its own, and a file that fails one is refused with its message,
// which names the objects. An empty string when the objects hold together.
using ObjectGraphCheck = std::string (*)(IDataBase& db);
std::vector<ObjectGraphCheck>& ObjectGraphChecks();
struct ObjectGraphCheckRegistrar {
    explicit ObjectGraphCheckRegistrar(ObjectGraphCheck check) {
        ObjectGraphChecks().push_back(check);
    }
};

// The whole file's bytes, as SaveDataBaseFile writes them.
std::string SerializeDataBase(const IDataBase& db, const std::string& kind);
// Builds a whole new database from the text, or nothing: a damaged file never
// leaves a half-loaded document behind.
LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker);
LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker, const LoadOptions& options);

// The largest file of the kind ("document", "session") that is opened.
std::uintmax_t MaxDataBaseFileSize(const std::string& kind);
// The size of the file SaveDataBaseFile would write now.
std::uintmax_t DataBaseFileSize(const IDataBase& db, const std::string& kind);
// Why a file of `size` bytes is refused by a reader opening at most
// `maxFileSize`: "the document would take 3 MB, and a document file may be
// at most 2 MB to be opened again".
std::string TooLargeToOpenAgain(const std::string& kind, std::uintmax_t size,
                                std::uintmax_t maxFileSize);

// Writes the file whole or not at all. A database whose file would be
// larger than `maxFileSize` (by default what the reader opens) is refused
// with kFileTooLargeError before anything is written.
[[nodiscard]] ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path,
                                         const std::string& kind, std::string* error = nullptr);
[[nodiscard]] ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path,
                                         const std::string& kind, std::string* error,
                                         std::uintmax_t maxFileSize);
LoadResult LoadDataBaseFile(const std::string& path, const std::string& kind,
                            const ObjectModel& model, ChangeTracker* tracker);
LoadResult LoadDataBaseFile(const std::string& path, const std::string& kind,
                            const ObjectModel& model, ChangeTracker* tracker,
                            const LoadOptions& options);

} // namespace qhost
