#pragma once
// The host's reading of a workbook's parts for its import filter: the sheets
// (found through the workbook's relationships, element names matched by their
// local names), the shared strings, the cell formats and one sheet's cells
// with its merged areas. Sheets and shared strings are streamed through the
// hand-written scanner (XmlScanner), which reads a sheet of a million cells
// in well under half the time expat takes (bench/workbook_import_bench,
// BM_SheetXmlReaders); a part in another encoding than UTF-8 goes through
// expat. Only the small parts are parsed whole (tinyxml2). Every index, cell
// reference and merge range read from the file is checked before it is used.

#include "host/text/import/NumberFormat.h"
#include "host/text/import/XlsxArchive.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qhost::xlsx {

struct SheetEntry {
    std::string name; // UTF-8 as stored
    std::string part; // the worksheet part's name in the archive; empty when unresolved
};

// Row and column from 0.
struct CellRef {
    int32 row = 0;
    int32 col = 0;
};

struct SheetCell {
    CellRef at;
    uint32_t offset = 0, length = 0; // of its text in SheetContent::texts
};

struct MergeArea {
    CellRef first, last; // inclusive
};

// The cells' texts stand one after another in one string: a million cells
// cost two allocations, not a million.
struct SheetContent {
    std::vector<SheetCell> cells; // cells that show something, in file order
    std::string texts;
    std::vector<MergeArea> merges;
    // The cell's text, UTF-8, as the cell shows it.
    std::string_view Text(const SheetCell& cell) const {
        return std::string_view(texts).substr(cell.offset, cell.length);
    }
};

// The most text one sheet's cells may hold together: a shared string is
// stored once but shown by every cell that names it, so a small part could
// otherwise fill memory.
constexpr std::size_t kMaxSheetTextBytes = std::size_t(256) << 20;
static_assert(kMaxSheetTextBytes <= UINT32_MAX, "a cell's offset is held in 32 bits");

// Excel's own limits on a cell reference.
constexpr int32 kMaxSheetRows = 1048576;
constexpr int32 kMaxSheetColumns = 16384;

// "B3" → row 2, column 1; nothing for anything else or past the sheet's limits.
std::optional<CellRef> ParseCellRef(std::string_view ref);
// "A1:C3"; a single reference makes a one-cell area.
std::optional<MergeArea> ParseAreaRef(std::string_view ref);

// Whether a number's text as written is already what ShortestNumberText
// writes for it, so that it need not be parsed and written again.
bool IsShortestNumberText(std::string_view text);
// A string cell's text as the spreadsheet shows it: the _xHHHH_ escapes the
// format writes for control characters decoded, and every line end (CR LF,
// CR, LF) the host's forced line break.
std::string CellStringText(std::string_view stored);

// The two streaming readers a sheet may go through: the scanner unless the
// part needs another encoding; expat on request, for the benchmark's comparison.
enum class XmlParserKind { kScanner, kExpat };

class Workbook {
public:
    explicit Workbook(Archive& archive) : archive_(archive) {}

    // Reads the workbook part, its relationships, shared strings and cell formats.
    [[nodiscard]] ReadStatus Load(std::string* problem);
    const std::vector<SheetEntry>& Sheets() const { return sheets_; }
    // The reader of the sheets' XML (the benchmark compares them).
    void SetSheetParser(XmlParserKind parser) { sheetParser_ = parser; }
    // The sheet's cells. `maxCells` bounds what is kept: past it the reading
    // stops with kTooLarge.
    [[nodiscard]] ReadStatus ReadSheet(const SheetEntry& sheet, std::size_t maxCells,
                                       SheetContent& out, std::string* problem);

private:
    friend class SheetParser;
    Archive& archive_;
    std::vector<SheetEntry> sheets_;
    // The shared strings stand one after another in one string, each found
    // by its offset and length: a part of many strings costs no allocation each.
    std::string sharedText_;
    std::vector<std::pair<std::size_t, std::size_t>> sharedStrings_;
    std::vector<NumberFormat> cellFormats_; // by cell style index
    bool date1904_ = false;
    XmlParserKind sheetParser_ = XmlParserKind::kScanner;
};

} // namespace qhost::xlsx
