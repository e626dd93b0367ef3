/*
 * Turns files into URIs and strings, does small file system jobs and lists the files that a
 * document's placed items name. The file system calls use the error_code overloads, so a disk
 * failure comes back as false or as a missing link instead of an exception.
 */
#include "host/model/Links.h"

#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"

#include <filesystem>
#include <system_error>

namespace URIUtils {

bool IDFileToURI(const IDFile& file, URI& uri) {
    if (file.IsEmpty()) return false;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file.GetPath(), ec);
    if (ec) return false;
    uri = URI("file://" + absolute.lexically_normal().string());
    return true;
}

} // namespace URIUtils

namespace FileUtils {

PMString IDFileToPMString(const IDFile& file) {
    return PMString(file.GetPath().string(), PMString::kDontTranslateDuringCall);
}

IDFile PMStringToIDFile(const PMString& path) {
    return IDFile(path.GetPlatformString());
}

bool GetParentDirectory(const IDFile& file, IDFile& parent) {
    const auto p = file.GetPath().parent_path();
    if (file.IsEmpty() || p.empty()) return false;
    parent = IDFile(p);
    return true;
}

bool DoesFileExist(const IDFile& file) {
    std::error_code ec;
    return !file.IsEmpty() && std::filesystem::exists(file.GetPath(), ec);
}

bool CreateFolderIfNeeded(const IDFile& folder, bool16 recursive) {
    if (folder.IsEmpty()) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(folder.GetPath(), ec)) return true;
    if (recursive)
        std::filesystem::create_directories(folder.GetPath(), ec);
    else
        std::filesystem::create_directory(folder.GetPath(), ec);
    // Checked again because a plain file of that name may stand where the folder should be.
    return !ec && std::filesystem::is_directory(folder.GetPath(), ec);
}

bool CopyFile(const IDFile& source, const IDFile& target) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source.GetPath(), ec)) return false;
    // With copy_options::none an existing target is an error, which is what keeps it from being
    // replaced.
    return std::filesystem::copy_file(source.GetPath(), target.GetPath(),
                                      std::filesystem::copy_options::none, ec) &&
           !ec;
}

bool GetAppSubFolder(IDFile& folder, const PMString& name) {
    const qhost::Application* app = qhost::Application::Current();
    if (!app || app->AppFolder().empty() || name.GetPlatformString().empty()) return false;
    const std::filesystem::path sub =
        std::filesystem::path(app->AppFolder()) / std::filesystem::u8path(name.GetPlatformString());
    std::error_code ec;
    // Also false when a plain file has that name; folder is left unchanged on every failure.
    if (!std::filesystem::is_directory(sub, ec)) return false;
    folder = IDFile(sub);
    return true;
}

} // namespace FileUtils

namespace qhost {

std::vector<LinkInfo> CollectLinks(IDataBase* db) {
    std::vector<LinkInfo> links;
    if (!db) return links;
    for (UID uid : db->AllUIDs()) {
        InterfacePtr<IPlacedContent> content(db, uid, IID_IPLACEDCONTENT);
        // Items that hold placed content but no path have no link to report.
        if (!content || content->GetLinkPath().empty()) continue;
        std::error_code ec;
        // A path that cannot be examined counts as missing too, since exists returns false on an
        // error.
        links.push_back({UIDRef(db, uid), content->GetLinkPath(),
                         !std::filesystem::exists(content->GetLinkPath(), ec)});
    }
    return links;
}

} // namespace qhost
