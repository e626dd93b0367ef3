// Feeds any bytes, as a list file, through the real readers of the lists users
// prepare: the find/change list, the ruby override list and the media list,
// whose rows name more files that are read in turn. The first byte makes the
// list a regular file, a pipe, a folder or a link to /dev/zero; rows may name
// those too ("pipe", "folder", "zero"). Besides memory errors, it stops when
// a reader hangs (the fuzzer's timeout), reads a file that is not a regular
// file or takes more than a list may have, or changes a special file.

#include "chinese/RubyOverrideList.h"
#include "frame/TextFileLines.h"
#include "styles/FindChangeList.h"
#include "styles/medialist/MediaList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

bool Is(const fs::path& file, mode_t type) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// In the working folder, which the fuzzing run makes and removes: a pipe, a
// folder and a link to /dev/zero (only ever read) that lists may name.
const fs::path& Folder() {
    static const fs::path folder = [] {
        char name[] = "quorvane-fuzz-lists-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        const fs::path made = fs::absolute(name);
        if (::mkfifo((made / "pipe").c_str(), 0600) != 0) std::abort();
        fs::create_directory(made / "folder");
        fs::create_symlink("/dev/zero", made / "zero");
        return made;
    }();
    return folder;
}

void CheckSpecialFilesStay() {
    Check(Is(Folder() / "pipe", S_IFIFO));
    Check(Is(Folder() / "folder", S_IFDIR));
    Check(Is(Folder() / "zero", S_IFLNK));
}

// The list as the first byte makes it.
fs::path ListFile(uint8_t kind, const std::string& content) {
    switch (kind % 4) {
    case 1:
        return Folder() / "pipe";
    case 2:
        return Folder() / "folder";
    case 3:
        return Folder() / "zero";
    default:
        break;
    }
    const fs::path file = Folder() / "list.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path list = ListFile(data[0], content);
    const bool regular = data[0] % 4 == 0;
    const std::string current = fs::current_path();
    fs::current_path(Folder()); // rows name the special files by their names
    K2Vector<WideString> lines;
    Check(ReadTextFileLines(list, lines) == regular);
    Check(regular || lines.empty());

    K2Vector<WideString> findLines;
    const FindChangeListContent pairs = ReadFindChangeList(list, findLines);
    Check(findLines.Length() == lines.Length());
    Check(pairs.pairs.Length() <= lines.Length());

    RubyOverrides ruby;
    const RubyOverrideLoad load = MergeRubyOverrides(list, ruby);
    Check(load.lines == lines.Length());

    WideString summary;
    for (const MediaListRow& row : ParseMediaListLines(lines, summary)) {
        const fs::path named(row.listFile.ToUTF8());
        K2Vector<WideString> entries;
        std::error_code ec;
        const bool read = ReadTextFileLines(named, entries);
        Check(!read || fs::is_regular_file(named, ec));
        Check(read || entries.empty());
    }
    fs::current_path(current);
    CheckSpecialFilesStay();
    return 0;
}
