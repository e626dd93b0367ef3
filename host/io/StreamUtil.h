#pragma once
// Files written as a plug-in writes them: a write stream on a file whose
// bytes take the file's place only when the stream is closed. Until then, and
// whenever the write fails, the file stays as it was (or absent), and no
// partial or temporary file is left behind. A file that exists must be a
// regular file: a pipe or device at that name is refused and left alone.

#include "host/base/Types.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qhost {
class AtomicFile;
class FolderHandle;
} // namespace qhost

class WriteFileStream {
public:
    // A stream dropped before Close leaves the file as it was.
    ~WriteFileStream();
    WriteFileStream(const WriteFileStream&) = delete;
    WriteFileStream& operator=(const WriteFileStream&) = delete;

    // Where the bytes go until Close; null once closed.
    FILE* GetFILE() const;
    // Puts what was written in the file's place; kFailure, with the file as
    // it was, when that cannot be done or the stream was closed before.
    [[nodiscard]] ErrorCode Close();
    // Why Close failed (the system's reason); empty otherwise.
    const std::string& GetError() const;

private:
    friend class StreamUtil;
    explicit WriteFileStream(std::unique_ptr<qhost::AtomicFile> file);
    std::unique_ptr<qhost::AtomicFile> file_;
};

// Many files written into one folder as one run (a barcode per code): each
// file's bytes go in one write to a temporary name beside it, and Close
// makes all of them durable at once, then puts each in its file's place and
// syncs the folder. The folder is opened once and every file is made, checked
// and renamed in it. A crash before Close leaves only temporary files, never
// an empty or partial file under a file's name; a batch dropped unclosed
// leaves the folder as it was. Once Close reports success, the files and
// their names are on disk.
class WriteFileBatch {
public:
    explicit WriteFileBatch(const std::filesystem::path& folder);
    ~WriteFileBatch();
    WriteFileBatch(const WriteFileBatch&) = delete;
    WriteFileBatch& operator=(const WriteFileBatch&) = delete;

    // Writes the bytes of the file `name` (a name, no folder) under its
    // temporary name; kFailure, with the system's reason (naming the file)
    // in GetError and nothing left of the file, when it cannot be created or
    // written, or the folder cannot be opened.
    [[nodiscard]] ErrorCode Write(const std::string& name, std::string_view bytes);
    // Syncs what was written, then puts the files in place in the order they
    // were written. kFailure, with the reason in GetError, leaves the files
    // from GetPlacedCount() on as they were, and no temporary file.
    [[nodiscard]] ErrorCode Close();
    // How many files Close put in place.
    std::size_t GetPlacedCount() const { return placed_; }
    const std::string& GetError() const { return error_; }

private:
    std::unique_ptr<qhost::FolderHandle> folder_;
    std::vector<std::unique_ptr<qhost::AtomicFile>> files_;
    std::size_t placed_ = 0;
    std::string error_;
};

class StreamUtil {
public:
    // A stream writing the file; null, with the reason in `error`, when the
    // file's folder cannot take it. Closing it syncs the file and then its
    // folder.
    [[nodiscard]] static std::unique_ptr<WriteFileStream>
    CreateFileStreamWrite(const std::filesystem::path& file, std::string* error = nullptr);

    // Replaces `bytes` with those of a text list a user prepared (find and
    // change pairs, ruby overrides, media lists). kFailure, with `bytes`
    // empty and the reason naming the file in `error`, for a file that is not
    // a regular file, is too large for a list or cannot be read.
    [[nodiscard]] static ErrorCode ReadListFile(const std::filesystem::path& file,
                                                std::string& bytes, std::string* error = nullptr);
    // The same for a spreadsheet workbook, under the size a workbook may
    // have: kFileTooLargeError for a larger one, kFailure for any other refusal.
    [[nodiscard]] static ErrorCode ReadWorkbookFile(const std::filesystem::path& file,
                                                    std::string& bytes,
                                                    std::string* error = nullptr);
};
