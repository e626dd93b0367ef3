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

std::unique_ptr<WriteFileStream>
StreamUtil::CreateFileStreamWrite(const std::filesystem::path& file, std::string* error,
                                  bool16 syncFolder) {
    auto atomic = std::make_unique<qhost::AtomicFile>(
        file.string(), syncFolder ? qhost::FolderSync::kOnCommit : qhost::FolderSync::kByCaller);
    if (atomic->Open() != kSuccess) {
        if (error) *error = atomic->Error();
        return nullptr;
    }
    return std::unique_ptr<WriteFileStream>(new WriteFileStream(std::move(atomic)));
}

ErrorCode StreamUtil::SyncFolder(const std::filesystem::path& folder, std::string* error) {
    return qhost::SyncFolder(folder.empty() ? std::string(".") : folder.string(), error) ? kSuccess
                                                                                         : kFailure;
}

ErrorCode StreamUtil::ReadListFile(const std::filesystem::path& file, std::string& bytes,
                                   std::string* error) {
    return qhost::ReadOutsideFile(file, qhost::OutsideFileKind::kList, bytes, error);
}

ErrorCode StreamUtil::ReadWorkbookFile(const std::filesystem::path& file, std::string& bytes,
                                       std::string* error) {
    return qhost::ReadOutsideFile(file, qhost::OutsideFileKind::kWorkbook, bytes, error);
}
