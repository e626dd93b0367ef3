// Feeds any bytes, as a .xlsx file, to both workbook readers: the import's
// listing (the accepted application, the sheets with rows) and the host's
// import filter's reading of every sheet's cells and merged areas. Neither
// may crash, and the host's reading never keeps more cells than asked. The
// same bytes go to the parts' XML scanner as a part, in pieces of a size
// they choose, since inside an archive they would mostly be refused before it.

#include "host/text/import/XlsxWorkbook.h"
#include "host/text/import/XmlScanner.h"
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

// Counts what it is handed, so that nothing is optimised away.
class CountingHandler : public qhost::xlsx::XmlHandler {
public:
    void StartElement(std::string_view local,
                      std::span<const qhost::xlsx::XmlAttribute> attributes) override {
        bytes += local.size();
        for (const auto& a : attributes)
            bytes += a.name.size() + a.value.size();
    }
    void EndElement(std::string_view local) override { bytes += local.size(); }
    void Text(std::string_view text) override { bytes += text.size(); }
    bool Stopped() const override { return false; }
    std::size_t bytes = 0;
};

void ScanAsPart(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size > 0 ? 1 + data[0] % 17 : 1;
    CountingHandler handler;
    qhost::xlsx::XmlScanner scanner(handler);
    bool ok = true;
    for (std::size_t at = 0; ok && at < xml.size(); at += piece)
        ok = scanner.Feed(xml.substr(at, piece));
    if (ok) (void)scanner.Finish();
    if (handler.bytes > 4 * size + 64) __builtin_trap(); // views never reach past the input
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScanAsPart(data, size);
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
