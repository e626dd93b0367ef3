// The host's spreadsheet import filter, reached through the place command:
// a sheet becomes a story holding one table of its used range; what the
// file says is checked, and a refused import leaves the document as it was.

#include "host/text/import/WorkbookImportFilter.h"
#include "WorkbookFixture.h"
#include "host/text/import/XlsxWorkbook.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>

namespace {

using wbtest::Fixture;

class WorkbookImportFilterTest : public wbtest::WorkbookFixture {};

// openpyxl writes the sheet (Chinese text, numbers, dates, a merged area,
// shared and inline strings, a formula's cached value, a boolean); each
// imported cell reads as openpyxl reads it.
TEST_F(WorkbookImportFilterTest, RoundTripMatchesOpenpyxlsReading) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    const qtest::ScratchDir scratch;
    int status = 0;
    const std::string out = wbtest::RunGenerator("roundtrip " + (scratch / "rt.xlsx").string() +
                                                     " " + (scratch / "rt.json").string(),
                                                 status);
    ASSERT_EQ(status, 0) << out;
    const auto expected = nlohmann::json::parse(std::ifstream(scratch / "rt.json"));
    UIDRef placed;
    ASSERT_EQ(Place(scratch / "rt.xlsx", expected["sheet"], &placed), kSuccess);
    const auto tables = TablesOf(StoryOf(placed));
    ASSERT_EQ(tables.size(), 1u);
    InterfacePtr<ITableModel> model(tables[0], IID_ITABLEMODEL);
    ASSERT_EQ(model->GetTotalRows(), 6);
    ASSERT_EQ(model->GetTotalCols(), 4);
    int32 compared = 0;
    for (int32 r = 0; r < 6; ++r)
        for (int32 c = 0; c < 4; ++c) {
            std::string ref(1, char('A' + c));
            ref += std::to_string(r + 1);
            const std::string cell = Cell(tables[0], r, c);
            if (expected["cells"].contains(ref)) {
                EXPECT_EQ(cell, expected["cells"][ref].get<std::string>()) << ref;
                ++compared;
            } else {
                EXPECT_TRUE(cell.empty() || cell == "^") << ref << ": " << cell;
            }
        }
    EXPECT_EQ(compared, int32(expected["cells"].size()));
    // The merged area A4:B5 is one cell.
    EXPECT_EQ(Cell(tables[0], 3, 1), "^");
    EXPECT_EQ(Cell(tables[0], 4, 0), "^");
    EXPECT_EQ(Cell(tables[0], 3, 0), "合并");
}

TEST_F(WorkbookImportFilterTest, TheTableHoldsTheCellsPresentWhereTheirReferencesPutThem) {
    const struct {
        const char* file;
        const char* sheet;
        const char* grid;
    } cases[] = {
        // Declared A1:XFD1048576; cells at B2, C2 and D4; merges B2:C3 (kept),
        // C3:D4 (overlaps it: dropped), Q1:A and D1:B1 (bad: dropped), D4:D4
        // (one cell): the used range comes from the cells, not the dimension.
        {"merges.xlsx", "M", "合|^|/^|^|/||0.1"},
        // Row 2 before row 1, B before A, A1 written twice ("旧", then "甲").
        {"unordered.xlsx", "U", "甲|乙/丙|4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        UIDRef placed;
        ASSERT_EQ(Place(Fixture(c.file), c.sheet, &placed), kSuccess);
        const auto tables = TablesOf(StoryOf(placed));
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(Grid(tables[0]), c.grid);
    }
}

TEST_F(WorkbookImportFilterTest, EveryOneOfManyMergedAreasBecomesAMergedCell) {
    // 100,000 areas, one a row, each checked against the cells merged before it.
    const qtest::ScratchDir scratch;
    int status = 0;
    const std::string out =
        wbtest::RunGenerator("merges " + (scratch / "m.xlsx").string() + " 100000", status);
    ASSERT_EQ(status, 0) << out;
    UIDRef placed;
    ASSERT_EQ(Place(scratch / "m.xlsx", "M", &placed), kSuccess);
    InterfacePtr<ITableModel> model(TablesOf(StoryOf(placed))[0], IID_ITABLEMODEL);
    ASSERT_EQ(model->GetTotalRows(), 100000);
    EXPECT_EQ(model->Cells().size(), 100000u);
    EXPECT_EQ(model->GetCellArea({99999, 0}), (CellArea{99999, 0, 100000, 2}));
    EXPECT_EQ(Cell(TablesOf(StoryOf(placed))[0], 0, 0), "并");
}

TEST_F(WorkbookImportFilterTest, BadInputIsRefusedAndChangesNothing) {
    const std::string before = Saved();
    struct Refusal {
        const char* file;
        const char* sheet;
        ErrorCode code;
    };
    const Refusal cases[] = {
        {"bad-index.xlsx", "S", kWorkbookDamagedError},
        {"bad-ref.xlsx", "S", kWorkbookDamagedError},
        {"tail-garbage.xlsx", "T", kWorkbookDamagedError},
        {"too-wide.xlsx", "W", kTableLimitError},
        {"shared-amplified.xlsx", "A", kWorkbookTooLargeError},
        {"three-sheets.xlsx", "no such sheet", kWorkbookNoSuchSheetError},
        {"three-sheets.xlsx", "Empty", kWorkbookEmptySheetError},
        {"encrypted-sheet.xlsx", "一", kWorkbookDamagedError},
        {"duplicate-entry.xlsx", "一", kWorkbookUnreadableError},
        {"truncated.xlsx", "一", kWorkbookUnreadableError},
        {"text.xlsx", "一", kWorkbookUnreadableError},
        {"empty-file.xlsx", "一", kWorkbookUnreadableError},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Place(Fixture(c.file), c.sheet, nullptr), c.code);
        EXPECT_NE(std::string(WorkbookImportErrorText(c.code)), "");
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(WorkbookImportFilterTest, ZipBombIsRefusedAsTooLarge) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    const qtest::ScratchDir scratch;
    int status = 0;
    const std::string out = wbtest::RunGenerator("bomb " + (scratch / "b.xlsx").string(), status);
    ASSERT_EQ(status, 0) << out;
    const std::string before = Saved();
    EXPECT_EQ(Place(scratch / "b.xlsx", "Bomb", nullptr), kWorkbookTooLargeError);
    EXPECT_EQ(Saved(), before);
}

TEST_F(WorkbookImportFilterTest, NamedSheetIsPlacedOtherwiseTheFirst) {
    UIDRef placed;
    ASSERT_EQ(Place(Fixture("three-sheets.xlsx"), "三", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "甲|1/乙|2.5");
    ASSERT_EQ(Place(Fixture("prefixed.xlsx"), "", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "前缀");
    // A sheet written with every form of XML the reader must know, and one in UTF-16.
    ASSERT_EQ(Place(Fixture("xml-forms.xlsx"), "", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "<甲&乙>|中&文<>\"'|一\n二|1.5");
    ASSERT_EQ(Place(Fixture("utf16-sheet.xlsx"), "", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "十六|7");
    // xlsxwriter's merged title and built-in date format.
    const auto example =
        std::filesystem::path(QUORVANE_SOURCE_DIR) / "examples/workbook-import.xlsx";
    ASSERT_EQ(Place(example, "进货", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]),
              "二〇二六年三月进货单|^|^|^/品名|数量|单价|日期/宣纸（四尺）|500|2.8|2026-03-08/"
              "狼毫笔|60|35.5|2026-03-09/松烟墨|24|48|2026-03-12/端砚|3|680|2026-03-15");
}

TEST_F(WorkbookImportFilterTest, AnImportUndoesAndRedoesToTheSameBytes) {
    // The cells' texts go in as one step over the story: undo gives back the
    // document before, redo the imported one, merged title included.
    const auto example =
        std::filesystem::path(QUORVANE_SOURCE_DIR) / "examples/workbook-import.xlsx";
    const std::string before = Saved();
    UIDRef placed;
    ASSERT_EQ(Place(example, "进货", &placed), kSuccess);
    const std::string done = Saved();
    const std::string grid = Grid(TablesOf(StoryOf(placed))[0]);
    EXPECT_EQ(grid.substr(0, grid.find('/')), "二〇二六年三月进货单|^|^|^");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), done);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), grid);
}

// A number's text kept as written must be the text the number is written as.
TEST(WorkbookCellText, NumbersWrittenShortestAreKeptAsWritten) {
    using qhost::xlsx::IsShortestNumberText;
    using qhost::xlsx::ShortestNumberText;
    const auto reads = [](const std::string& s) {
        double v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        return ShortestNumberText(v);
    };
    for (const char* kept : {"7", "-7", "12345.5", "0.5", "-0.25", "0.0001", "123456789012345",
                             "0.123456789012345", "1.5", "100"})
        EXPECT_TRUE(IsShortestNumberText(kept) && reads(kept) == kept) << kept;
    for (const char* parsed : {"0", "-0", "1.50", "01", "1.", ".5", "1e5", "0.00001",
                               "1234567890123456", "0.1234567890123456", "1.0000000000000002", "+1",
                               "1 ", "", "-", "0x10", "9007199254740993"})
        EXPECT_FALSE(IsShortestNumberText(parsed)) << parsed;
    // Whatever a double is written as, in fixed notation and 15 digits, is kept.
    uint64_t bits = 0x9E3779B97F4A7C15u;
    int keptCount = 0;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        const double v = double(int64_t(bits >> 20) % 2000000000) / double(1 << (bits % 20));
        const std::string text = ShortestNumberText(v);
        if (!IsShortestNumberText(text)) continue;
        EXPECT_EQ(reads(text), text);
        ++keptCount;
    }
    EXPECT_GT(keptCount, 10000); // the sweep reaches the kept texts
}

TEST(WorkbookCellText, NumbersAndDates) {
    using qhost::xlsx::DateText;
    using qhost::xlsx::ShortestNumberText;
    EXPECT_EQ(ShortestNumberText(120), "120");
    EXPECT_EQ(ShortestNumberText(0.1), "0.1");
    EXPECT_EQ(ShortestNumberText(1e-05), "1e-05");
    EXPECT_EQ(ShortestNumberText(-2.5), "-2.5");
    EXPECT_EQ(ShortestNumberText(1.0000000000000002), "1.0000000000000002");
    EXPECT_EQ(ShortestNumberText(1e16), "1e+16");
    EXPECT_EQ(ShortestNumberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(*DateText(46089, 14, false), "2026-03-08");
    EXPECT_EQ(*DateText(1, 14, false), "1900-01-01");
    EXPECT_EQ(*DateText(61, 14, false), "1900-03-01");
    EXPECT_EQ(*DateText(0, 14, true), "1904-01-01");
    EXPECT_EQ(*DateText(0.5, 21, false), "12:00:00");
    EXPECT_EQ(*DateText(46089.75, 22, false), "2026-03-08 18:00:00");
    EXPECT_FALSE(DateText(46089, 0, false));
    EXPECT_FALSE(DateText(46089, 164, false));
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("XFE1"));
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("A0"));
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("A1048577"));
    EXPECT_EQ(qhost::xlsx::ParseCellRef("$XFD$1048576")->col, 16383);
}

} // namespace
