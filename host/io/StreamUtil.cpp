#include "host/io/StreamUtil.h"

#include "host/io/AtomicFile.h"
#include "host/io/OutsideFile.h"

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

WriteFileBatch::WriteFileBatch(const std::filesystem::path& folder)
    : folder_(std::make_unique<qhost::FolderHandle>(folder.string())) {}

// The files go first: each unplaced temporary file is removed while the folder is open.
WriteFileBatch::~WriteFileBatch() {
    files_.clear();
}

ErrorCode WriteFileBatch::Write(const std::string& name, std::string_view bytes) {
    auto file = std::make_unique<qhost::AtomicFile>(*folder_, name);
    if (file->WriteUnsynced(bytes) != kSuccess) {
        error_ = file->Error();
        return kFailure;
    }
    files_.push_back(std::move(file));
    return kSuccess;
}

// The data first, with one sync of the file system, so that no name is
// renamed onto a file whose bytes are not yet on disk; the names last.
ErrorCode WriteFileBatch::Close() {
    error_.clear();
    placed_ = 0;
    if (files_.empty()) return kSuccess;
    if (!folder_->SyncFileSystem(&error_)) {
        files_.clear();
        return kFailure;
    }
    for (; placed_ < files_.size(); ++placed_)
        if (files_[placed_]->Place() != kSuccess) {
            error_ = files_[placed_]->Error();
            break;
        }
    if (std::string why; !folder_->Sync(&why) && error_.empty()) error_ = why;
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
