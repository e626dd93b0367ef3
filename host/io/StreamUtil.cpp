#include "host/io/StreamUtil.h"

#include "host/io/AtomicFile.h"
#include "host/io/OutsideFile.h"

#include <algorithm>

WriteFileStream::WriteFileStream(std::unique_ptr<qhost::AtomicFile> file)
    : file_(std::move(file)) {}

WriteFileStream::~WriteFileStream() = default;

FILE* WriteFileStream::GetFILE() const {
    return file_->Stream();
}

ErrorCode WriteFileStream::Close() {
    return file_->Commit();
}

const std::string& WriteFileStream::GetError() const {
    return file_->Error();
}

WriteFileBatch::WriteFileBatch() = default;

WriteFileBatch::~WriteFileBatch() = default; // each unplaced temporary file is removed

ErrorCode WriteFileBatch::Write(const std::filesystem::path& file, const std::string& bytes) {
    auto atomic = std::make_unique<qhost::AtomicFile>(file.string());
    if (atomic->Open() != kSuccess) {
        error_ = atomic->Error();
        return kFailure;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), atomic->Stream());
    if (atomic->CloseUnsynced() != kSuccess) {
        error_ = atomic->Error();
        return kFailure;
    }
    files_.push_back(std::move(atomic));
    return kSuccess;
}

namespace {

std::string FolderOfTemporary(const qhost::AtomicFile& file) {
    const std::string folder = std::filesystem::path(file.TemporaryPath()).parent_path().string();
    return folder.empty() ? "." : folder;
}

} // namespace

// The data first, with one sync of each file system, so that no name is
// renamed onto a file whose bytes are not yet on disk; the names last.
ErrorCode WriteFileBatch::Close() {
    error_.clear();
    placed_ = 0;
    std::vector<std::string> folders;
    for (const auto& file : files_)
        if (std::string at = FolderOfTemporary(*file);
            std::find(folders.begin(), folders.end(), at) == folders.end())
            folders.push_back(std::move(at));
    for (const std::string& at : folders)
        if (!qhost::SyncFileSystem(at, &error_)) {
            files_.clear();
            return kFailure;
        }
    for (; placed_ < files_.size(); ++placed_)
        if (files_[placed_]->Place() != kSuccess) {
            error_ = files_[placed_]->Error();
            break;
        }
    for (const std::string& at : folders)
        if (std::string why; !qhost::SyncFolder(at, &why) && error_.empty()) error_ = why;
    files_.clear(); // removes the temporary files of those not placed
    return error_.empty() ? kSuccess : kFailure;
}

std::unique_ptr<WriteFileStream>
StreamUtil::CreateFileStreamWrite(const std::filesystem::path& file, std::string* error) {
    auto atomic = std::make_unique<qhost::AtomicFile>(file.string());
    if (atomic->Open() != kSuccess) {
        if (error) *error = atomic->Error();
        return nullptr;
    }
    return std::unique_ptr<WriteFileStream>(new WriteFileStream(std::move(atomic)));
}

ErrorCode StreamUtil::ReadListFile(const std::filesystem::path& file, std::string& bytes,
                                   std::string* error) {
    return qhost::ReadOutsideFile(file, qhost::OutsideFileKind::kList, bytes, error);
}

ErrorCode StreamUtil::ReadWorkbookFile(const std::filesystem::path& file, std::string& bytes,
                                       std::string* error) {
    return qhost::ReadOutsideFile(file, qhost::OutsideFileKind::kWorkbook, bytes, error);
}
