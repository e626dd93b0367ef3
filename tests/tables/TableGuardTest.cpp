// The row and column commands of the table tools and their guards, on a
// table of one header row, three body rows (1 to 3) and one footer row: what
// each deletion and conversion allows and refuses, and that a refusal or an
// answer of "nothing to do" sends no command at all.

#include "TableFixture.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableStructureCommands.h"

namespace {

// Sends the row, column, merge and height commands through InAbortableSequence and judges each by
// its result code, the table's shape, the saved document and, for row commands, the undo history.
// Saved() taken before and after shows whether the document changed, and Steps() shows whether
// there is something to undo. The fixture builds its table anew for each test, but inside a test
// the calls share it, so later expectations rest on earlier calls. The first test avoids that by
// undoing each case that changed the table.
class TableGuardTest : public qtest::TableFixture {
protected:
    // header / body / footer row counts
    std::string Kinds() const {
        auto m = Model();
        return std::to_string(m->GetHeaderRowCount()) + "/" + std::to_string(m->GetBodyRowCount()) +
               "/" + std::to_string(m->GetFooterRowCount());
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
};

// The cases run in turn on one table, so each must leave it as it found it: unchanged, or changed
// and then undone. That is why the undo checks are ASSERTs; going on after a failed undo would
// start the next case from the wrong rows.
TEST_F(TableGuardTest, RowCommandsAllowAndRefuseByTheGuardTable) {
    enum Op { kDelete, kHeader, kFooter, kBody };
    struct Case {
        const char* name;
        Op op;
        // First row and number of rows: {1, 3} is rows 1 to 3. {3, 5} runs past row 4, the last
        // one; row 3 is already body and row 4 is the footer, so 1/3/1 becomes 1/4/0.
        RowRange rows;
        ErrorCode result;
        const char* kinds; // header/body/footer afterwards; the same as before: nothing sent
        int32 totalRows;
    } cases[] = {
        {"delete every body row", kDelete, {1, 3}, kTableBodyRowsRefused, "1/3/1", 5},
        {"delete two body rows", kDelete, {1, 2}, kSuccess, "1/1/1", 3},
        {"delete the whole table", kDelete, {0, 5}, kTableBodyRowsRefused, "1/3/1", 5},
        {"delete the header row", kDelete, {0, 1}, kSuccess, "0/3/1", 4},
        {"header row to header", kHeader, {0, 1}, kSuccess, "1/3/1", 5},
        {"first body row to header", kHeader, {1, 1}, kSuccess, "2/2/1", 5},
        {"every body row to header", kHeader, {1, 3}, kSuccess, "1/3/1", 5},
        {"last body row to footer", kFooter, {3, 1}, kSuccess, "1/2/2", 5},
        {"every body row to footer", kFooter, {1, 3}, kSuccess, "1/3/1", 5},
        {"footer row to footer", kFooter, {4, 1}, kSuccess, "1/3/1", 5},
        {"header row to body", kBody, {0, 1}, kSuccess, "0/4/1", 5},
        {"a body row to body", kBody, {2, 1}, kSuccess, "1/3/1", 5},
        {"past the last row to body", kBody, {3, 5}, kSuccess, "1/4/0", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        const size_t steps = Steps();
        const ErrorCode e = InAbortableSequence([&] {
            switch (c.op) {
            case kDelete:
                return DeleteTableRows(table, c.rows);
            case kHeader:
                return ConvertRowsToHeader(table, c.rows);
            case kFooter:
                return ConvertRowsToFooter(table, c.rows);
            case kBody:
                return ConvertRowsToBody(table, c.rows);
            }
            // The switch handles every Op, so this only gives the lambda a value on its last path.
            return kFailure;
        });
        EXPECT_EQ(e, c.result);
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(Model()->GetTotalRows(), c.totalRows);
        // Compared as std::string, since == on two char pointers would compare addresses. The
        // counts stand in for "unchanged", so a new case that alters the table yet ends at 1/3/1
        // would be held to the wrong branch.
        if (std::string(c.kinds) == "1/3/1") {
            // Refused or nothing to do: no command went out.
            EXPECT_EQ(Saved(), before);
            continue;
        }
        // Exactly one step, even when two rows go, so a single Undo must bring back the whole
        // case. Without a new step, that Undo would not be testing this case.
        ASSERT_EQ(Steps(), steps + 1);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(TableGuardTest, ColumnsAreDeletedWithoutGuardAndMissingTablesGiveOne) {
    // ColRange is first column and count, so this removes column 1 alone. Two columns remain,
    // which puts column 5 in the next call well outside the grid.
    ASSERT_EQ(InAbortableSequence([&] { return DeleteTableColumns(table, ColRange(1, 1)); }),
              kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c2/r1c0|r1c2/r2c0|r2c2/r3c0|r3c2/r4c0|r4c2");
    // The host refuses what lies outside the grid; its code comes through.
    EXPECT_EQ(InAbortableSequence([&] { return DeleteTableColumns(table, ColRange(5, 1)); }),
              kTableOutsideGridError);
    // The reference is valid in itself but names an object of another kind, so the helpers must
    // notice that the table is missing rather than that the reference is empty.
    const UIDRef none(db, story.GetUID()); // a story is no table
    EXPECT_EQ(DeleteTableRows(none, RowRange(0, 1)), kFailure);
    EXPECT_EQ(DeleteTableColumns(none, ColRange(0, 1)), kFailure);
    EXPECT_EQ(ConvertRowsToHeader(none, RowRange(1, 1)), kFailure);
    EXPECT_EQ(UnmergeTableCells(none), kFailure);
    EXPECT_EQ(GetColumnWidth(none, 0), 0.0);
}

TEST_F(TableGuardTest, UnmergingTakesEveryMergedCellApartAndChangesNothingWithoutMerges) {
    const std::string before = Saved();
    // Starts at -1 so that the 0 expected below proves the count was written even when nothing was
    // merged.
    int32 unmerged = -1;
    EXPECT_EQ(InAbortableSequence([&] { return UnmergeTableCells(table, &unmerged); }), kSuccess);
    EXPECT_EQ(unmerged, 0);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(InAbortableSequence([&] {
                  // Areas are top, left, bottom, right, with the last two exclusive: {1, 0, 3, 2}
                  // is rows 1 and 2 in columns 0 and 1, and {3, 1, 4, 3} is row 3 in columns 1 and
                  // 2. They don't overlap, and a failure of the first is returned so that the
                  // sequence rolls back.
                  const ErrorCode e = Cmds()->MergeCells({1, 0, 3, 2});
                  return e == kSuccess ? Cmds()->MergeCells({3, 1, 4, 3}) : e;
              }),
              kSuccess);
    EXPECT_EQ(InAbortableSequence([&] { return UnmergeTableCells(table, &unmerged); }), kSuccess);
    // Counts merged cells, not the grid positions they covered: 2 here, though the two areas span
    // six positions.
    EXPECT_EQ(unmerged, 2);
    for (int32 r = 0; r < 5; ++r)
        for (int32 c = 0; c < 3; ++c)
            EXPECT_TRUE(Model()->IsAnchor({r, c})) << r << "," << c;
}

TEST_F(TableGuardTest, RowHeightsAndRowAttributes) {
    auto m = Model();
    const PMReal tall = 40;
    ASSERT_EQ(InAbortableSequence([&] { return SetRowHeight(table, 2, &tall); }), kSuccess);
    EXPECT_EQ(m->GetRowHeight(2), 40.0);
    // Above the 40 just given to row 2, so the limit doesn't conflict with that height.
    const PMReal most = 50;
    ASSERT_EQ(InAbortableSequence([&] { return SetRowsMaxHeight(m.get(), &most); }), kSuccess);
    for (int32 r = 0; r < 5; ++r)
        EXPECT_EQ(m->GetMaxRowHeight(r), 50.0);
    const int32 exactly = Tables::eExactly;
    const ClassID mode = kRowHeightModeAttrBoss;
    ASSERT_EQ(InAbortableSequence(
                  [&] { return ApplyRowIntAttribute(m.get(), 1, 2, &exactly, &mode, kTrue); }),
              kSuccess);
    // Row 0 lies just before the range and row 2 is its last row, so the pair shows that the
    // attribute reached the range's end without spilling upwards.
    EXPECT_EQ(m->GetRowHeightMode(0), Tables::eAtLeast);
    EXPECT_EQ(m->GetRowHeightMode(2), Tables::eExactly);
    // Cell attributes do not exist; a refused value is 1, not the host's code.
    const std::string before = Saved();
    // Same rows, value and attribute as the call that succeeded; only the last flag differs, so
    // the failure can come from nothing else.
    EXPECT_EQ(InAbortableSequence(
                  [&] { return ApplyRowIntAttribute(m.get(), 1, 2, &exactly, &mode, kFalse); }),
              kFailure);
    const int32 bad = 7;
    EXPECT_EQ(InAbortableSequence(
                  [&] { return ApplyRowIntAttribute(m.get(), 1, 2, &bad, &mode, kTrue); }),
              kFailure);
    EXPECT_EQ(Saved(), before);

    // Row 2 comes in with the mode eExactly and a height set to 40, so the loop below shows that
    // both the mode and the height are reset.
    ASSERT_EQ(InAbortableSequence([&] { return MinimiseRowHeights(m.get()); }), kSuccess);
    for (int32 r = 0; r < 5; ++r) {
        EXPECT_EQ(m->GetRowHeightMode(r), Tables::eAtLeast);
        EXPECT_EQ(m->GetRowHeight(r), 3.0);
    }
    EXPECT_EQ(GetColumnWidth(table, 1), m->GetColWidth(1));
}

} // namespace
