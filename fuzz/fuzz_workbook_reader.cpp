// Feeds any bytes, as a .xlsx file, to both workbook readers: the import's
// listing (the accepted application, the sheets with rows) and the host's
// import filter's reading of every sheet's cells and merged areas. Neither
// may crash, and the host's reading never keeps more cells than asked.

#include "host/text/import/XlsxWorkbook.h"
#include "tables/workbook/XlsxPackage.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// In the working folder, which the fuzzing run makes and removes.
const std::string& WorkbookPath() {
    static const std::string path = [] {
        char name[] = "quorvane-fuzz-workbook-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

constexpr std::size_t kCellsKept = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = WorkbookPath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        K2Vector<WideString> names;
        (void)GetXlsxSheetNames(IDFile(path), names);
        (void)IsAcceptedXlsxFile(IDFile(path));
    }
    auto archive = qhost::xlsx::Archive::Open(bytes);
    if (!archive) return 0;
    qhost::xlsx::Workbook book(*archive);
    std::string problem;
    if (book.Load(&problem) != qhost::xlsx::ReadStatus::kOk) return 0;
    for (const auto& sheet : book.Sheets()) {
        qhost::xlsx::SheetContent content;
        (void)book.ReadSheet(sheet, kCellsKept, content, &problem);
        if (content.cells.size() > kCellsKept) __builtin_trap();
        for (const auto& cell : content.cells)
            if (cell.at.row < 0 || cell.at.col < 0 || cell.at.row >= qhost::xlsx::kMaxSheetRows ||
                cell.at.col >= qhost::xlsx::kMaxSheetColumns)
                __builtin_trap();
    }
    return 0;
}
