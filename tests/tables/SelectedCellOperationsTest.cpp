// The operations on the table of the cell selection, as the table toolbox's
// selected-cell panels will run them (no menu action reaches them; these are
// the functions the dialog calls): filling empty cells from their
// neighbours (merged positions passed over), clearing repeated values,
// writing a text into empty cells and deleting repeated rows and columns,
// with their refusals, a cancel and undo byte for byte.

#include "tables/SelectedCellOperations.h"
#include "TableToolsFixture.h"
#include "tables/WholeTableOperations.h"

namespace {

class SelectedCellOperationsTest : public qtest::TableToolsFixture {
protected:
    UIDRef MakeTable(const std::vector<std::vector<std::string>>& rows, int32 header = 0,
                     int32 footer = 0) {
        const UIDRef s = t->Story("表");
        t->Frame(s, PMRect(72, 300, 472, 760));
        const UIDRef made =
            t->Table(s, 1, int32(rows.size()), int32(rows[0].size()), header, footer);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty()) t->CellText(made, int32(r), int32(c), rows[r][c]);
        return made;
    }
    ErrorCode Run(const std::function<ErrorCode()>& operation) {
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        return InAbortableSequence(operation);
    }
};

TEST_F(SelectedCellOperationsTest, FillingFromNeighboursInEachDirection) {
    struct Case {
        const char* name;
        bool16 vertically, horizontally, reverse;
        const char* grid;
    } cases[] = {
        {"down", kTrue, kFalse, kFalse, "A|x/A|/A|/B|/B|"},
        {"up", kTrue, kFalse, kTrue, "A|x/B|/B|/B|/|"},
        // The row pass walks the selected rows only.
        {"down then right", kTrue, kTrue, kFalse, "A|x/A|/A|A/B|B/B|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef tb = MakeTable({{"A", "x"}, {"", ""}, {"", ""}, {"B", ""}, {"", ""}});
        // Only rows 2 and 3 of the first column are selected; the whole column is walked.
        SelectCells(tb, {2, 0, 4, 1});
        const std::string before = Saved();
        ASSERT_EQ(Run([&] {
                      return FillEmptyCellsFromNeighbours(c.vertically, c.horizontally, c.reverse);
                  }),
                  kSuccess);
        EXPECT_EQ(Grid(tb), c.grid);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(SelectedCellOperationsTest, AMergedPositionIsPassedOverAndTheFillGoesOn) {
    const UIDRef tb =
        MakeTable({{"A", "C"}, {"", ""}, {"M", ""}, {"", ""}, {"", ""}, {"D", ""}, {"", ""}});
    // Column 0 rows 2 and 3 merged ("M"): the fill passes over row 3 and goes
    // on down the column and into column 1. A merged cell cannot be copied
    // into one cell, so row 4 stays empty until "D" takes over.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds(tb)->MergeCells({2, 0, 4, 1}); }), kSuccess);
    SelectCells(tb, {0, 0, 1, 2});
    ASSERT_EQ(Run([&] { return FillEmptyCellsFromNeighbours(kTrue, kFalse, kFalse); }), kSuccess);
    EXPECT_EQ(Grid(tb), "A|C/A|C/M|C/^|C/|C/D|C/D|C");
}

TEST_F(SelectedCellOperationsTest, ACancelledFillIsRolledBack) {
    const UIDRef tb = MakeTable({{"A", "B", "C"}, {"", "", ""}});
    SelectCells(tb, {0, 0, 2, 3});
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->PushProgressCancel(1); // after the first column was filled
    EXPECT_EQ(
        InAbortableSequence([&] { return FillEmptyCellsFromNeighbours(kTrue, kFalse, kFalse); }),
        kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(SelectedCellOperationsTest, RepeatedValuesAreClearedAlongTheWalk) {
    struct Case {
        const char* name;
        bool16 byColumns, reverse;
        const char* grid;
    } cases[] = {
        {"down", kTrue, kFalse, "A|1/|1/B|2/|2/A|2"},
        {"up", kTrue, kTrue, "|1/A|1/|2/B|2/A|2"},
        {"along the rows", kFalse, kFalse, "A|1/A|1/B|2/B|2/A|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef tb = MakeTable({{"A", "1"}, {"A", "1"}, {"B", "2"}, {"B", "2"}, {"A", "2"}});
        SelectCells(tb, {0, 0, 5, 1}); // the first column only
        const ErrorCode e = Run([&] { return ClearRepeatedCells(c.byColumns, c.reverse); });
        EXPECT_EQ(Grid(tb), c.grid);
        // Along the rows of one column nothing repeats: said, and nothing changes.
        EXPECT_EQ(e, c.byColumns ? kSuccess : kFailure);
    }
}

TEST_F(SelectedCellOperationsTest, ATextGoesIntoTheEmptySelectedCells) {
    const UIDRef tb = MakeTable({{"A", ""}, {"", "B"}, {"", ""}});
    SelectCells(tb, {0, 0, 2, 2});
    EXPECT_EQ(Run([&] { return FillEmptySelectedCells(WideString()); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kEnterFillTextMessage});
    ASSERT_EQ(Run([&] { return FillEmptySelectedCells(WideString::FromUTF8("—")); }), kSuccess);
    EXPECT_EQ(Grid(tb), "A|—/—|B/|");
    EXPECT_EQ(Run([&] { return FillEmptySelectedCells(WideString::FromUTF8("—")); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNothingToFillMessage});
}

TEST_F(SelectedCellOperationsTest, RepeatedRowsAndColumnsGoButHeaderFooterAndTheFirstStay) {
    // The header row and the footer row stay although each equals its
    // neighbour; body rows equal to the row before them go (the first body
    // row equals the header).
    const UIDRef tb =
        MakeTable({{"x", "y"}, {"x", "y"}, {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}}, 1, 1);
    SelectCells(tb, {2, 0, 3, 1});
    const std::string before = Saved();
    ASSERT_EQ(Run([&] { return DeleteRepeatedRowsOrColumns(kTrue); }), kSuccess);
    EXPECT_EQ(Grid(tb), "x|y/a|b/a|b");
    EXPECT_EQ(Model(tb)->GetHeaderRowCount(), 1);
    EXPECT_EQ(Model(tb)->GetFooterRowCount(), 1);
    EXPECT_EQ(Model(tb)->GetBodyRowCount(), 1);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);

    // Header, one body row and footer alike: the last body row stays.
    const UIDRef alike = MakeTable({{"x"}, {"x"}, {"x"}}, 1, 1);
    SelectCells(alike, {1, 0, 2, 1});
    EXPECT_EQ(Run([&] { return DeleteRepeatedRowsOrColumns(kTrue); }), kFailure);
    EXPECT_EQ(Model(alike)->GetTotalRows(), 3);

    // Every body row like the header: all but the first body row go.
    const UIDRef allAlike = MakeTable({{"x"}, {"x"}, {"x"}, {"x"}, {"y"}}, 1, 1);
    SelectCells(allAlike, {1, 0, 4, 1});
    ASSERT_EQ(Run([&] { return DeleteRepeatedRowsOrColumns(kTrue); }), kSuccess);
    EXPECT_EQ(Grid(allAlike), "x/x/y");
    EXPECT_EQ(Model(allAlike)->GetBodyRowCount(), 1);

    const UIDRef cols = MakeTable({{"p", "p", "q"}, {"r", "r", "s"}});
    SelectCells(cols, {0, 0, 1, 1});
    ASSERT_EQ(Run([&] { return DeleteRepeatedRowsOrColumns(kFalse); }), kSuccess);
    EXPECT_EQ(Grid(cols), "p|q/r|s");
    const UIDRef one = MakeTable({{"p"}, {"p"}});
    SelectCells(one, {0, 0, 1, 1});
    EXPECT_EQ(Run([&] { return DeleteRepeatedRowsOrColumns(kFalse); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoRepeatsMessage});
}

TEST_F(SelectedCellOperationsTest, WithoutACellSelectionNothingChanges) {
    const std::string before = Saved();
    for (const auto& operation : std::vector<std::function<ErrorCode()>>{
             [] { return ClearRepeatedCells(kTrue, kFalse); },
             [] { return FillEmptySelectedCells(WideString::FromUTF8("x")); },
             [] { return FillEmptyCellsFromNeighbours(kTrue, kTrue, kFalse); },
             [] { return DeleteRepeatedRowsOrColumns(kTrue); }}) {
        EXPECT_EQ(Run(operation), kFailure);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kSelectCellsMessage});
    }
    EXPECT_EQ(Saved(), before);
}

} // namespace
