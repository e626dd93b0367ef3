// The host's spreadsheet import filter, reached through the place command:
// a sheet becomes a story holding one table of its used range; what the
// file says is checked, and a refused import leaves the document as it was.

#include "host/text/import/WorkbookImportFilter.h"
#include "WorkbookFixture.h"
#include "host/text/import/XlsxWorkbook.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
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
              "二〇二六年三月进货单|^|^|^/品名|数量|单价|日期/宣纸（四尺）|500|2.8|2026/3/8/"
              "狼毫笔|60|35.5|2026/3/9/松烟墨|24|48|2026/3/12/端砚|3|680|2026/3/15");
}

// The filter keeps the last workbook it read for the next sheet of it, and
// only while the path names the same unchanged file: a workbook copied over
// it is read afresh, whichever sheet is asked for.
TEST_F(WorkbookImportFilterTest, AWorkbookReplacedAtItsPathIsReadAfresh) {
    const qtest::ScratchDir scratch;
    const auto book = scratch / "book.xlsx";
    const auto settle = [&] { // as a file saved a while ago: the filter may keep it
        std::filesystem::last_write_time(book, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(10));
    };
    std::filesystem::copy_file(Fixture("three-sheets.xlsx"), book);
    settle();
    UIDRef placed;
    ASSERT_EQ(Place(book, "三", &placed), kSuccess);
    ASSERT_EQ(Place(book, "三", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "甲|1/乙|2.5");
    std::filesystem::copy_file(Fixture("prefixed.xlsx"), book,
                               std::filesystem::copy_options::overwrite_existing);
    settle();
    ASSERT_EQ(Place(book, "", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "前缀");
    EXPECT_EQ(Place(book, "三", &placed), kWorkbookNoSuchSheetError);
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
    using qhost::xlsx::NumberFormat;
    using qhost::xlsx::ShortestNumberText;
    EXPECT_EQ(ShortestNumberText(120), "120");
    EXPECT_EQ(ShortestNumberText(0.1), "0.1");
    EXPECT_EQ(ShortestNumberText(1e-05), "1e-05");
    EXPECT_EQ(ShortestNumberText(-2.5), "-2.5");
    EXPECT_EQ(ShortestNumberText(1.0000000000000002), "1.0000000000000002");
    EXPECT_EQ(ShortestNumberText(1e16), "1e+16");
    EXPECT_EQ(ShortestNumberText(123456789012345.0), "123456789012345");
    // The 1900 system's serials around its 29 February, and the 1904 system.
    const NumberFormat iso("yyyy-mm-dd");
    EXPECT_EQ(iso.Format(1, false), "1900-01-01");
    EXPECT_EQ(iso.Format(59, false), "1900-02-28");
    EXPECT_EQ(iso.Format(60, false), "1900-02-29");
    EXPECT_EQ(iso.Format(61, false), "1900-03-01");
    EXPECT_EQ(iso.Format(0, true), "1904-01-01");
    EXPECT_EQ(iso.Format(46095, true), "2030-03-15");
    // No date before the first or past 9999-12-31: the number in General.
    EXPECT_EQ(iso.Format(-1, false), "-1");
    EXPECT_EQ(iso.Format(2958466, false), "2958466");
    EXPECT_EQ(iso.Format(2958465, false), "9999-12-31");
    // A time a hair before midnight rounds to the next day's start.
    EXPECT_EQ(NumberFormat("yyyy-mm-dd hh:mm:ss").Format(46095.999999999, false),
              "2026-03-15 00:00:00");
    // Scaled past a double's range: the number in General, not "inf".
    std::string manyPercents(161, '%');
    manyPercents[0] = '0';
    EXPECT_EQ(NumberFormat(manyPercents).Format(1e300, false), "1e+300");
    EXPECT_EQ(NumberFormat("0.00E+00").Format(4.9e-324, false), "5e-324");
    EXPECT_TRUE(NumberFormat(std::string(2000, '0')).IsGeneral());
    EXPECT_TRUE(NumberFormat("").IsGeneral());
    EXPECT_TRUE(NumberFormat("General").IsGeneral());
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("XFE1"));
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("A0"));
    EXPECT_FALSE(qhost::xlsx::ParseCellRef("A1048577"));
    EXPECT_EQ(qhost::xlsx::ParseCellRef("$XFD$1048576")->col, 16383);
}

// XlsxWriter writes each value under its format (a number for a built-in
// one); each imported cell must read as the spreadsheet shows it, by the
// format rules: sections for negatives and zero, colours and locales read
// past, halves rounded away from zero, Chinese dates and times.
TEST_F(WorkbookImportFilterTest, FormattedCellsShowAsTheSpreadsheetShowsThem) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    using nlohmann::json;
    const double march14 = 46095; // 2026-03-14, a Saturday
    const double at0830 = march14 + 8.5 / 24, at1800 = march14 + 0.75;
    const struct {
        json value;
        json format;
        const char* shows;
    } cases[] = {
        {march14, "yyyy-mm-dd", "2026-03-14"},
        {march14, "yyyy\"年\"m\"月\"d\"日\"", "2026年3月14日"},
        {at0830, "yyyy/m/d h:mm", "2026/3/14 8:30"},
        {march14, "yy/mm/dd", "26/03/14"},
        {march14, "m\"月\"d\"日\"", "3月14日"},
        {march14, "yyyy\"年\"m\"月\"", "2026年3月"},
        {march14, "[$-804]yyyy\"年\"m\"月\"d\"日\" aaaa", "2026年3月14日 星期六"},
        {march14, "aaa", "六"},
        {march14, "dddd, mmmm d, yyyy", "Saturday, March 14, 2026"},
        {march14, "d-mmm-yy", "14-Mar-26"},
        {at1800, "h\"时\"mm\"分\"", "18时00分"},
        {at1800, "上午/下午h\"时\"mm\"分\"", "下午6时00分"},
        {march14 + 0.5, "h:mm AM/PM", "12:00 PM"},
        {at0830, "hh:mm:ss", "08:30:00"},
        {march14 + 1.0 / 86400, "yyyy-mm-dd hh:mm:ss", "2026-03-14 00:00:01"},
        {1.5, "[h]:mm:ss", "36:00:00"},
        {march14 + 0.1234567, "h:mm:ss.00", "2:57:46.66"},
        {0.25, "0%", "25%"},
        {0.125, "0.00%", "12.50%"},
        {3.1, "0.00", "3.10"},
        {2.675, "0.00", "2.68"},
        {7, "0", "7"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {5, "000", "005"},
        {3, "0.0#", "3.0"},
        {0.5, "#.##", ".5"},
        {12345, "#,##0", "12,345"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1000000, "#,##0.00", "1,000,000.00"},
        {1234567, "#,##0,\"千\"", "1,235千"},
        {-1234.5, "#,##0.00;[Red]-#,##0.00", "-1,234.50"},
        {-1234.5, "#,##0;(#,##0)", "(1,235)"},
        {-5, "[Red]0.0;[Blue](0.0)", "(5.0)"},
        {0, "0.00;-0.00;\"零\"", "零"},
        {5, "0.00;-0.00;\"零\"", "5.00"},
        {-5, "0.00;-0.00;\"零\"", "-5.00"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.00E+00", "1.20E-04"},
        {7, "\"第\"0\"名\"", "第7名"},
        {1, "0.00\" 元\"", "1.00 元"},
        {3.14159, "[$¥-804]#,##0.00", "¥3.14"},
        {"甲乙", "@", "甲乙"},
        {12, "@", "12"},
        {"样品", "0;-0;0;\"品名：\"@", "品名：样品"},
        {true, "0.00", "TRUE"},
        // Built-in formats by their index.
        {12345, 3, "12,345"},
        {0.125, 10, "12.50%"},
        {march14, 14, "2026/3/14"},
        {at0830, 22, "2026/3/14 8:30"},
        {at0830, 20, "8:30"},
        {march14, 31, "2026年3月14日"},
        {"文字", 49, "文字"},
    };
    const qtest::ScratchDir scratch;
    json list = json::array();
    for (const auto& c : cases)
        list.push_back(json::array({c.value, c.format}));
    std::ofstream(scratch / "cases.json") << list.dump();
    int status = 0;
    const std::string out = wbtest::RunGenerator("formats " + (scratch / "cases.json").string() +
                                                     " " + (scratch / "f.xlsx").string(),
                                                 status);
    ASSERT_EQ(status, 0) << out;
    UIDRef placed;
    ASSERT_EQ(Place(scratch / "f.xlsx", "格式", &placed), kSuccess);
    const auto tables = TablesOf(StoryOf(placed));
    ASSERT_EQ(tables.size(), 1u);
    InterfacePtr<ITableModel> model(tables[0], IID_ITABLEMODEL);
    ASSERT_EQ(model->GetTotalRows(), int32(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Cell(tables[0], int32(i), 0), cases[i].shows)
            << cases[i].value.dump() << " in " << cases[i].format.dump();
}

// openpyxl's merge_cells("A5:C6") below the last row holding cells: the
// rows and the column it covers stay in the table.
TEST_F(WorkbookImportFilterTest, AMergedAreaPastTheLastCellKeepsItsRows) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    const qtest::ScratchDir scratch;
    int status = 0;
    const std::string out =
        wbtest::RunGenerator("mergetail " + (scratch / "m.xlsx").string(), status);
    ASSERT_EQ(status, 0) << out;
    UIDRef placed;
    ASSERT_EQ(Place(scratch / "m.xlsx", "合并", &placed), kSuccess);
    const UIDRef table = TablesOf(StoryOf(placed))[0];
    EXPECT_EQ(Grid(table), "行1|1|/行2|2|/行3|3|/行4|4|/|^|^/^|^|^");
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    EXPECT_EQ(model->GetCellArea({4, 0}), (CellArea{4, 0, 6, 3}));
}

// A text's line ends (XlsxWriter writes CR as the escape _x000D_) become
// the host's forced line break: one line break, no paragraph end in a cell.
TEST_F(WorkbookImportFilterTest, LineEndsInACellAreForcedLineBreaks) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    const qtest::ScratchDir scratch;
    int status = 0;
    const std::string out =
        wbtest::RunGenerator("linebreaks " + (scratch / "l.xlsx").string(), status);
    ASSERT_EQ(status, 0) << out;
    UIDRef placed;
    ASSERT_EQ(Place(scratch / "l.xlsx", "换行", &placed), kSuccess);
    // The last text is "_x0041_" itself, which the file writes escaped.
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "一\n二|三\n四|五\n六|_x0041_");
}

// Workbooks are refused past their own limit (256 MB), with a message that
// says so; a file past the 64 MB of a list is still read as a workbook.
// The files are sparse: no disk is written.
TEST_F(WorkbookImportFilterTest, AWorkbookHasItsOwnSizeLimit) {
    const qtest::ScratchDir scratch;
    const auto sized = [&](const char* name, std::uintmax_t bytes) {
        std::ofstream(scratch / name).close();
        std::filesystem::resize_file(scratch / name, bytes);
        return scratch / name;
    };
    const std::string before = Saved();
    std::string problem;
    UIDRef frame;
    EXPECT_EQ(qhost::text::ImportWorkbookSheet(
                  db, db->GetRootUID(), PMRect(0, 0, 100, 100),
                  sized("big.xlsx", (std::uintmax_t(256) << 20) + 1).string(), "", frame, &problem),
              kWorkbookTooLargeError);
    EXPECT_NE(problem.find("a workbook file may be at most 256 MB"), std::string::npos) << problem;
    EXPECT_EQ(qhost::text::ImportWorkbookSheet(
                  db, db->GetRootUID(), PMRect(0, 0, 100, 100),
                  sized("list-sized.xlsx", std::uintmax_t(65) << 20).string(), "", frame, &problem),
              kWorkbookUnreadableError);
    EXPECT_NE(problem.find("not a zip archive"), std::string::npos) << problem;
    EXPECT_EQ(Saved(), before);
}

// The workbook part is the package's main document, whatever its name and
// whatever other relationship names a "workbook".
TEST_F(WorkbookImportFilterTest, TheWorkbookIsThePackagesMainDocument) {
    UIDRef placed;
    ASSERT_EQ(Place(Fixture("main-document.xlsx"), "主", &placed), kSuccess);
    EXPECT_EQ(Grid(TablesOf(StoryOf(placed))[0]), "甲|1/乙|2.5");
    // A sheet declaring an entity is refused, not read with it expanded.
    EXPECT_EQ(Place(Fixture("entity-sheet.xlsx"), "实体", nullptr), kWorkbookDamagedError);
}

} // namespace
