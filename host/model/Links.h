#pragma once
// Files as the plug-in names them (IDFile, URI), the host's file utilities,
// and the links of a document: every placed item names the file it came from.

#include "host/base/PMString.h"
#include "host/base/UID.h"

#include <filesystem>
#include <string>
#include <vector>

class IDataBase;

// A file or folder of the file system.
class IDFile {
public:
    IDFile() = default;
    explicit IDFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& GetPath() const { return path_; }
    std::string GetFileName() const { return path_.filename().string(); }
    bool IsEmpty() const { return path_.empty(); }
    // Appends a name below this one.
    void Append(const std::string& name) { path_ /= name; }

private:
    std::filesystem::path path_;
};

// A resource address: here always a file ("file://" and an absolute path).
class URI {
public:
    URI() = default;
    explicit URI(std::string uri) : uri_(std::move(uri)) {}
    const std::string& GetURI() const { return uri_; }
    bool IsFile() const { return uri_.starts_with("file://"); }
    // The file path of a file URI, else empty.
    std::string GetFilePath() const { return IsFile() ? uri_.substr(7) : std::string(); }

private:
    std::string uri_;
};

namespace URIUtils {
// The absolute file URI of the file; false for an empty file.
bool IDFileToURI(const IDFile& file, URI& uri);
} // namespace URIUtils

namespace FileUtils {
PMString IDFileToPMString(const IDFile& file);
IDFile PMStringToIDFile(const PMString& path);
// The folder holding the file; false when the path has no parent part.
bool GetParentDirectory(const IDFile& file, IDFile& parent);
bool DoesFileExist(const IDFile& file);
// Makes the folder (not its parents) when it does not exist; false when it
// cannot be made or something else of that name is there.
bool CreateFolderIfNeeded(const IDFile& folder, bool16 recursive = kFalse);
// Copies a file; never replaces an existing target (false then).
bool CopyFile(const IDFile& source, const IDFile& target);
// The subfolder of that name in the application's own folder; false when
// there is no such folder.
bool GetAppSubFolder(IDFile& folder, const PMString& name);
} // namespace FileUtils

namespace qhost {

struct LinkInfo {
    UIDRef item;      // the placed item
    std::string path; // the file it links to
    bool missing = false;
};

// The document's links: every placed item of the database, in UID order.
std::vector<LinkInfo> CollectLinks(IDataBase* db);

} // namespace qhost
