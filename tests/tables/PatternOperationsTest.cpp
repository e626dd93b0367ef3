// Rows, columns, cells and tables chosen by a GREP pattern in their cells'
// text, as the table toolbox's pattern panels will run them (no menu action
// reaches them; these are the functions the dialog calls): the presets on
// Chinese, Latin and digits, the style filters, and what each operation does
// with what matched, undone byte for byte.

#include "tables/PatternOperations.h"
#include "TableToolsFixture.h"
#include "host/model/StyleInterfaces.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"

namespace {

// These tests build small tables in stories of their own and choose rows, columns, cells or whole
// tables by a GREP pattern, optionally narrowed by style filters. The Find functions only read, so
// they are called directly and their runs or addresses are compared. The operations that change
// the document go through Run in one abortable sequence, after a caret has picked the table for
// the selection scope. Results are then read back as grid text, style UIDs, alerts and saved
// bytes, the last to show that a refusal or an undo left nothing behind.
class PatternOperationsTest : public qtest::TableToolsFixture {
protected:
    // A body-only table in a story of its own, cells given row by row.
    UIDRef MakeTable(const std::vector<std::vector<std::string>>& rows, int32 header = 0,
                     int32 footer = 0) {
        // The story starts with one character and the table is anchored at index 1, after it.
        const UIDRef s = t->Story("表");
        t->Frame(s, PMRect(72, 400, 472, 760));
        // The first row sets the column count, so `rows` must not be empty and no later row may be
        // longer than the first.
        const UIDRef made =
            t->Table(s, 1, int32(rows.size()), int32(rows[0].size()), header, footer);
        // An empty string leaves its cell without text, which keeps it apart from a blank such as
        // " ", which the pattern ".+" does match.
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty()) t->CellText(made, int32(r), int32(c), rows[r][c]);
        return made;
    }
    static PatternFilters Pattern(const char* grep) {
        PatternFilters f;
        f.pattern = WideString::FromUTF8(grep);
        return f;
    }
    template <class Range> static std::string Runs(const K2Vector<Range>& runs) {
        std::string out;
        // Piece by piece: gcc 12 warns falsely (-Wrestrict) on chains of concatenation.
        for (const Range& r : runs) {
            out += '(';
            out += std::to_string(r.start);
            out += ',';
            out += std::to_string(r.count);
            out += ')';
        }
        return out;
    }
    ErrorCode Run(const std::function<ErrorCode()>& operation) {
        // Alerts from earlier operations are dropped first, so a test that then reads the alerts
        // sees those of this operation alone.
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        return InAbortableSequence(operation);
    }
    // With this scope the operations work on the table that holds the caret, so each test places
    // the caret before it calls Run.
    static constexpr TableScope kSelection{kFalse, kFalse, kTrue};
};

TEST_F(PatternOperationsTest, ThePresetsOnChineseLatinAndDigits) {
    // Han characters stand in rows 0 and 2 (columns 0 and 2), digits in the same rows but in
    // column 2 alone, and Latin letters in rows 1 and 2 (columns 1 and 0). Neighbouring hits join
    // into one run, hence "(1,2)" and "(0,2)" for the letters.
    const UIDRef tb =
        MakeTable({{"甲乙", "", "12"}, {"", "abc", ""}, {"DEF", "", "丙3"}, {"", "", " "}});
    struct Case {
        const char* pattern;
        const char* rows;
        const char* cols;
    } cases[] = {
        {".+", "(0,4)", "(0,3)"}, // a blank is text too
        {"~K+", "(0,1)(2,1)", "(0,1)(2,1)"},
        {"\\d+", "(0,1)(2,1)", "(2,1)"},
        {"[\\l\\u]+", "(1,2)", "(0,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        K2Vector<RowRange> rows;
        K2Vector<ColRange> cols;
        ASSERT_EQ(FindMatchingRows(rows, tb, Pattern(c.pattern)), kSuccess);
        ASSERT_EQ(FindMatchingColumns(cols, tb, Pattern(c.pattern)), kSuccess);
        EXPECT_EQ(Runs(rows), c.rows);
        EXPECT_EQ(Runs(cols), c.cols);
    }
}

TEST_F(PatternOperationsTest, AMergedCellCountsForItsTopRowAndLeftColumn) {
    const UIDRef tb = MakeTable({{"a", "b", "c"}, {"d", "e", "f"}, {"7", "", "g"}, {"", "", "h"}});
    // The merge covers rows 2 and 3 and columns 0 and 1, and its "7" is the only digit in the
    // table. It must therefore report row 2 without row 3, and column 0 without column 1.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds(tb)->MergeCells({2, 0, 4, 2}); }), kSuccess);
    K2Vector<RowRange> rows;
    K2Vector<ColRange> cols;
    ASSERT_EQ(FindMatchingRows(rows, tb, Pattern("\\d")), kSuccess);
    ASSERT_EQ(FindMatchingColumns(cols, tb, Pattern("\\d")), kSuccess);
    EXPECT_EQ(Runs(rows), "(2,1)");
    EXPECT_EQ(Runs(cols), "(0,1)");
}

TEST_F(PatternOperationsTest, TableAndCellStyleFiltersNarrowTheSearch) {
    const UIDRef tb = MakeTable({{"1", "2"}, {"3", "x"}, {"y", "4"}});
    const UID grid = b->Style(StyleKind::kTable, "网格");
    const UID shade = b->Style(StyleKind::kCell, "底纹");
    // Only the cell reading "4" gets the style. Digits stand in all three rows, so the pattern
    // alone would name every row and the cell style filter has to cut that down to row 2.
    ASSERT_EQ(InAbortableSequence([&] {
                  return ApplyCellStyleToCell(tb, UIDRef(db, shade), {2, 1}, kFalse);
              }),
              kSuccess);
    PatternFilters f = Pattern("\\d");
    f.cellStyle = shade;
    K2Vector<RowRange> rows;
    ASSERT_EQ(FindMatchingRows(rows, tb, f), kSuccess);
    EXPECT_EQ(Runs(rows), "(2,1)");
    f.tableStyle = grid; // the table does not carry it: nothing, and no error
    rows.clear();
    // Starts as true so that the check below passes only if the call itself writes false.
    bool16 found = kTrue;
    EXPECT_EQ(FindMatchingRows(rows, tb, f), kSuccess);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(TableHasMatchingCell(found, tb, f), kSuccess);
    EXPECT_FALSE(found);
}

TEST_F(PatternOperationsTest, MatchingRowsAreDeletedInOneRunButTheBodyStays) {
    const UIDRef tb =
        MakeTable({{"头", "h"}, {"a", "b"}, {"1", "c"}, {"2", "3"}, {"4", "d"}, {"e", "f"}});
    SelectCaretInCell(tb, 0, 0);
    const std::string before = Saved();
    // The digits are in rows 2, 3 and 4, which form the single run (2,3). Row 3 matches in both
    // cells but is still deleted once.
    ASSERT_EQ(Run([&] { return DeleteMatchingRows(kSelection, Pattern("\\d+")); }), kSuccess);
    EXPECT_EQ(Grid(tb), "头|h/a|b/e|f");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    // Every row holds text: the run covers every body row and stays.
    EXPECT_EQ(Run([&] { return DeleteMatchingRows(kSelection, Pattern(".")); }), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNothingDeletedMessage});
    // Nothing matches: the message, and nothing changes.
    EXPECT_EQ(Run([&] { return DeleteMatchingRows(kSelection, Pattern("Z+")); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoMatchMessage});
}

TEST_F(PatternOperationsTest, MatchingRowsBecomeHeaderBodyOrFooterRows) {
    const auto rows = std::vector<std::vector<std::string>>{{"a"}, {"b"}, {"1"}, {"2"},
                                                            {"3"}, {"c"}, {"d"}, {"e"}};
    // The matches are rows 2 to 4 of eight. Header rows must lead the table and footer rows must
    // end it, so the rows between the run and that edge go along: rows 0 to 4 make 5 header rows,
    // and rows 2 to 7 make 6 footer rows.
    const UID shade = b->Style(StyleKind::kCell, "底纹");
    struct Case {
        const char* name;
        RowFormat format;
        const char* kinds; // header/body/footer
    } cases[] = {
        {"header", {kTrue, kFalse, kFalse, kTrue, UIDRef(db, shade)}, "5/3/0"},
        {"footer", {kFalse, kFalse, kTrue, kFalse, {}}, "0/2/6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef tb = MakeTable(rows);
        SelectCaretInCell(tb, 0, 0);
        ASSERT_EQ(Run([&] { return FormatMatchingRows(kSelection, Pattern("\\d"), c.format); }),
                  kSuccess);
        auto m = Model(tb);
        std::string kinds = std::to_string(m->GetHeaderRowCount());
        kinds += '/';
        kinds += std::to_string(m->GetBodyRowCount());
        kinds += '/';
        kinds += std::to_string(m->GetFooterRowCount());
        EXPECT_EQ(kinds, c.kinds);
        // Row 4 is the last match and carries the style only where the format asks for one. Row 5
        // is the first row after the run and must stay unstyled even when it becomes a footer row.
        EXPECT_EQ(GetCellStyleUID(m, {4, 0}), c.format.applyStyle ? shade : kInvalidUID);
        EXPECT_EQ(GetCellStyleUID(m, {5, 0}), kInvalidUID);
    }
}

TEST_F(PatternOperationsTest, CellsColumnsAndTablesGetTheirStyles) {
    const UIDRef tb = MakeTable({{"1a2", "b"}, {"c", "d"}, {"e", "3"}});
    const UID shade = b->Style(StyleKind::kCell, "底纹");
    const UID grid = b->Style(StyleKind::kTable, "网格");
    std::vector<CellAddress> cells;
    ASSERT_EQ(FindMatchingCells(cells, tb, Pattern("\\d")), kSuccess);
    EXPECT_EQ(cells, (std::vector<CellAddress>{{0, 0}, {2, 1}})); // two matches, one cell
    SelectCaretInCell(tb, 1, 1);
    ASSERT_EQ(
        Run([&] { return StyleMatchingCells(kSelection, Pattern("\\d"), UIDRef(db, shade)); }),
        kSuccess);
    EXPECT_EQ(GetCellStyleUID(Model(tb), {0, 0}), shade);
    EXPECT_EQ(GetCellStyleUID(Model(tb), {1, 0}), kInvalidUID);
    ASSERT_EQ(
        Run([&] { return StyleMatchingColumns(kSelection, Pattern("b"), UIDRef(db, shade)); }),
        kSuccess);
    // This cell reads "d" and does not match "b" itself; it is styled because the match in row 0
    // chooses the whole of column 1.
    EXPECT_EQ(GetCellStyleUID(Model(tb), {1, 1}), shade);
    ASSERT_EQ(Run([&] {
                  return StyleTablesWithMatchingCells(kSelection, Pattern("e"), UIDRef(db, grid));
              }),
              kSuccess);
    EXPECT_EQ(GetTableStyleUID(Model(tb)), grid);
    // The "a" inside "1a2" is enough to choose column 0. This step comes after the style checks
    // because it removes the column that some of them address.
    ASSERT_EQ(Run([&] { return DeleteMatchingColumns(kSelection, Pattern("a")); }), kSuccess);
    EXPECT_EQ(Grid(tb), "b/d/3");
    // The baseline is taken after the deletion, since the refusal below has to preserve the
    // one-column table and not the original one.
    const std::string before = Saved();
    SelectCaretInCell(tb, 0, 0); // the caret went with the deleted column's text
    EXPECT_EQ(Run([&] { return DeleteMatchingColumns(kSelection, Pattern(".")); }), kFailure);
    EXPECT_EQ(Saved(), before); // the last column stays
}

} // namespace
