// The table commands of the host: each one's main path undone to the same
// saved bytes, the requests each refuses with the document unchanged, and
// the cells' text, formatting and kinds kept in step when rows go.

#include "TableFixture.h"
#include "host/text/table/ApplyTableRowAttributesCmd.h"
#include "host/text/table/TableOverrides.h"

#include <functional>

namespace {

using qtest::W;

// Runs table commands on a table of five rows and three columns, one header row, three body rows
// and one footer row, whose texts name their own row and column. Two tests are driven by case
// lists: one expects a given grid and given row kinds and then undoes each command, the other
// expects an error code and unchanged saved bytes. The remaining tests check sizes, row options
// and per-cell state, above all that formatting, cell kinds and row limits move with their rows
// and columns. Since the cases of a list share one table, each must leave it as it found it.
class TableCommandsTest : public qtest::TableFixture {
protected:
    // Row options go through their own command and not through ITableCommands. The call only
    // processes the command, so the tests wrap it in a sequence that can be undone or rolled back.
    ErrorCode RowAttributes(int32 first, int32 count, AttributeBossList attrs) {
        ApplyTableRowAttributesCmd cmd;
        cmd.SetItemList(UIDList(table));
        cmd.SetRange(first, count);
        cmd.SetAttributes(std::make_shared<AttributeBossList>(std::move(attrs)));
        return CmdUtils::ProcessCommand(&cmd);
    }
    // Gives header, body and footer counts in that order; the untouched table reads "1/3/1".
    std::string Kinds() const {
        auto m = Model();
        std::string out = std::to_string(m->GetHeaderRowCount());
        out += '/';
        out += std::to_string(m->GetBodyRowCount());
        out += '/';
        out += std::to_string(m->GetFooterRowCount());
        return out;
    }
};

// In a grid text "|" parts cells and "/" parts rows. An empty cell leaves nothing between its
// marks, and "^" stands for a position covered by a merged cell.
const char* const kStart = "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/"
                           "r4c0|r4c1|r4c2";

// A case may run several commands; it returns the first error, and all of them are undone in one
// step.
struct MainCase {
    const char* name;
    std::function<ErrorCode(ITableCommands&)> run;
    const char* grid;  // after the command
    const char* kinds; // header/body/footer rows after it
};

TEST_F(TableCommandsTest, EachCommandChangesTheTableAndUndoGivesBackTheSavedBytes) {
    const MainCase cases[] = {
        {"insert rows after",
         [](ITableCommands& c) {
             // Row and column ranges are a start and a count, unlike cell areas. Two rows go in
             // after row 1 and become rows 2 and 3, and the body grows from 3 to 5.
             return c.InsertRows({1, 2}, Tables::eAfter, 30);
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/||/||/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2",
         "1/5/1"},
        {"insert a row inside the header",
         [](ITableCommands& c) {
             // A new row takes the kind of the row it is put beside: before header row 0 it
             // becomes a header row, so the counts go to 2/3/1.
             return c.InsertRows({0, 1}, Tables::eBefore, 20);
         },
         "||/r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2", "2/3/1"},
        {"insert columns",
         [](ITableCommands& c) {
             // Column 2 is the last one, so inserting after it appends, and each row ends in an
             // empty cell.
             return c.InsertColumns({2, 1}, Tables::eAfter, 40);
         },
         "r0c0|r0c1|r0c2|/r1c0|r1c1|r1c2|/r2c0|r2c1|r2c2|/r3c0|r3c1|r3c2|/r4c0|r4c1|r4c2|",
         "1/3/1"},
        // New lines a merged cell reaches across stay under it; the others
        // get cells of their own.
        {"insert columns inside a merged cell",
         [](ITableCommands& c) {
             // The merged cell spans columns 0 and 1 of row 1, and the two new columns fall
             // between them. It widens to four columns, while the other rows get two empty cells
             // each.
             const ErrorCode e = c.MergeCells({1, 0, 2, 2});
             return e != kSuccess ? e : c.InsertColumns({0, 2}, Tables::eAfter, 20);
         },
         "r0c0|||r0c1|r0c2/r1c0\rr1c1|^|^|^|r1c2/r2c0|||r2c1|r2c2/r3c0|||r3c1|r3c2/"
         "r4c0|||r4c1|r4c2",
         "1/3/1"},
        {"insert a row inside a merged cell",
         [](ITableCommands& c) {
             // The same downwards: column 2 is merged over rows 1 and 2, so the row put between
             // them gets two cells of its own and one covered position.
             const ErrorCode e = c.MergeCells({1, 2, 3, 3});
             return e != kSuccess ? e : c.InsertRows({1, 1}, Tables::eAfter, 20);
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2\rr2c2/||^/r2c0|r2c1|^/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2",
         "1/4/1"},
        {"delete rows",
         [](ITableCommands& c) {
             // Takes rows 1 and 2 and leaves row 3 as the single body row, the fewest a table may
             // keep.
             return c.DeleteRows({1, 2});
         },
         "r0c0|r0c1|r0c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2", "1/1/1"},
        {"delete the header and footer rows",
         [](ITableCommands& c) {
             // The footer goes first: with the header gone, the footer row would be row 3 and the
             // index 4 would lie outside the grid.
             const ErrorCode e = c.DeleteRows({4, 1});
             return e != kSuccess ? e : c.DeleteRows({0, 1});
         },
         "r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2", "0/3/0"},
        {"delete columns",
         [](ITableCommands& c) {
             return c.DeleteColumns({0, 2});
         },
         "r0c2/r1c2/r2c2/r3c2/r4c2", "1/3/1"},
        {"merge cells",
         [](ITableCommands& c) {
             // Texts are joined row by row from left to right, with a return between them, into
             // the upper left cell.
             return c.MergeCells({1, 0, 3, 2});
         },
         "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1|^|r1c2/^|^|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2",
         "1/3/1"},
        {"merge and unmerge",
         [](ITableCommands& c) {
             // Unmerging does not share the text out again: (1, 1) keeps both texts and (1, 2)
             // comes back empty.
             const ErrorCode e = c.MergeCells({1, 1, 2, 3});
             return e != kSuccess ? e : c.UnmergeCell({1, 1});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1\rr1c2|/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2", "1/3/1"},
        {"header rows",
         [](ITableCommands& c) {
             // Rows 1 and 2 follow straight on header row 0, which makes three header rows and
             // leaves row 3 as the body.
             return c.ConvertToHeaderRows({1, 2});
         },
         kStart, "3/1/1"},
        {"footer rows",
         [](ITableCommands& c) {
             // Rows 2 and 3 lie directly above footer row 4, so the footer grows upwards to three
             // rows.
             return c.ConvertToFooterRows({2, 2});
         },
         kStart, "1/1/3"},
        {"body rows",
         [](ITableCommands& c) {
             // The range may mix kinds; the header and footer rows turn into body rows and the
             // rows already of that kind stay.
             return c.ConvertToBodyRows({0, 5});
         },
         kStart, "0/5/0"},
        {"clear an area",
         [](ITableCommands& c) {
             // Rows 0 and 1, columns 1 and 2. The cells stay in the grid and lose only their text.
             return c.ClearContent({0, 1, 2, 3});
         },
         "r0c0||/r1c0||/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2", "1/3/1"},
        {"set a cell's text",
         [](ITableCommands& c) {
             return c.SetCellText(W("新文"), {2, 1});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|新文|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2", "1/3/1"},
    };
    // The cases run one after another on the same table, so undo must restore the starting grid
    // before the next one begins.
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        // One sequence makes one undo step, even for the cases that run two commands.
        ASSERT_EQ(InAbortableSequence([&] { return c.run(*Cmds()); }), kSuccess);
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(Kinds(), c.kinds);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Grid(), kStart);
    }
}

TEST_F(TableCommandsTest, SizesKindsSettingsAndRowOptionsChangeAndUndo) {
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] {
                  ITableCommands& c = *Cmds();
                  // Start and count again: all five rows become 12 high, while the next call
                  // widens column 1 alone.
                  ErrorCode e = c.ResizeRows({0, 5}, 12);
                  if (e == kSuccess) e = c.ResizeCols({1, 1}, 80);
                  // The cell is emptied first because turning a cell with text into a graphic cell
                  // is refused when the last argument is kFalse.
                  if (e == kSuccess) e = c.ClearContent({2, 0, 3, 1});
                  if (e == kSuccess)
                      e = c.ConvertCellContent({2, 0, 3, 1}, kGraphicCellContentBoss, kFalse);
                  if (e == kSuccess) e = c.SetTableDirection(Tables::eRightToLeft);
                  if (e == kSuccess)
                      e = RowAttributes(1, 2,
                                        {{kRowHeightModeAttrBoss, int32(Tables::eExactly)},
                                         {kMaxRowHeightAttrBoss, PMReal(40)}});
                  return e;
              }),
              kSuccess);
    auto m = Model();
    EXPECT_EQ(m->GetRowHeight(4), 12);
    EXPECT_EQ(m->GetColWidth(1), 80);
    // Column 0 was not in the resized range and must keep its width; the checks on (2, 1), row 0
    // and row 3 below guard their neighbours' values in the same way.
    EXPECT_EQ(m->GetColWidth(0), 50);
    EXPECT_EQ(m->GetCellContentType({2, 0}), kGraphicCellContentBoss);
    EXPECT_EQ(m->GetCellContentType({2, 1}), kTextCellContentBoss);
    EXPECT_EQ(m->GetTableDirection(), Tables::eRightToLeft);
    EXPECT_EQ(m->GetRowHeightMode(0), Tables::eAtLeast);
    // The row options were set on rows 1 and 2; the mode is read from one of them and the maximum
    // from the other.
    EXPECT_EQ(m->GetRowHeightMode(2), Tables::eExactly);
    EXPECT_EQ(m->GetMaxRowHeight(1), 40);
    EXPECT_EQ(m->GetMaxRowHeight(3), kDefaultMaxRowHeight);
    // The new fields are saved and read back.
    EXPECT_EQ(RoundTrip(), Saved());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

struct RefusedCase {
    const char* name;
    std::function<ErrorCode(ITableCommands&)> run;
    ErrorCode expected;
};

TEST_F(TableCommandsTest, RefusedRequestsGiveTheirErrorAndChangeNothing) {
    // A cell merged over rows 1 and 2, columns 0 and 1, for the overlap cases.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->MergeCells({1, 0, 3, 2}); }), kSuccess);
    // With the merge in place the grid still has five rows and three columns. Each case breaks one
    // rule, and the expected code tells which rule is reported when more than one could apply.
    const RefusedCase cases[] = {
        {"rows past the last",
         [](ITableCommands& c) {
             // Rows 4 and 5 are asked for. A range partly outside the grid is refused whole and
             // not cut down to the rows that exist.
             return c.DeleteRows({4, 2});
         },
         kTableOutsideGridError},
        {"a negative row",
         [](ITableCommands& c) {
             return c.DeleteRows({-1, 1});
         },
         kTableOutsideGridError},
        {"no rows",
         [](ITableCommands& c) {
             // A count of zero is an error too, not a request that succeeds by doing nothing.
             return c.DeleteRows({1, 0});
         },
         kTableOutsideGridError},
        {"every body row",
         [](ITableCommands& c) {
             // Rows 1 to 3 are the whole body. A header and a footer alone do not make a table.
             return c.DeleteRows({1, 3});
         },
         kTableLastBodyRowError},
        {"every row",
         [](ITableCommands& c) {
             return c.DeleteRows({0, 5});
         },
         kTableLastBodyRowError},
        {"every column",
         [](ITableCommands& c) {
             // Deleting every column gives the limit error, whereas deleting every row is reported
             // as the loss of the last body row.
             return c.DeleteColumns({0, 3});
         },
         kTableLimitError},
        {"columns past the last",
         [](ITableCommands& c) {
             return c.DeleteColumns({2, 2});
         },
         kTableOutsideGridError},
        {"rows past the limit",
         [](ITableCommands& c) {
             // Together with the five rows present this would make 100001.
             return c.InsertRows({0, 99996}, Tables::eAfter, 20);
         },
         kTableLimitError},
        {"columns past the limit",
         [](ITableCommands& c) {
             // Together with the three columns present this would make 201.
             return c.InsertColumns({0, 198}, Tables::eAfter, 20);
         },
         kTableLimitError},
        {"rows beside no row",
         [](ITableCommands& c) {
             // Row 5 is one past the last row. Appending is done with eAfter on the last row, not
             // with eBefore on the row that would follow.
             return c.InsertRows({5, 1}, Tables::eBefore, 20);
         },
         kTableOutsideGridError},
        {"a row of no height",
         [](ITableCommands& c) {
             return c.InsertRows({0, 1}, Tables::eAfter, 0);
         },
         kTableBadValueError},
        {"a merge past the grid",
         [](ITableCommands& c) {
             return c.MergeCells({0, 0, 6, 1});
         },
         kTableOutsideGridError},
        {"a merge cutting a merged cell",
         [](ITableCommands& c) {
             // The area meets the merged cell only at (2, 1), and one shared position is enough
             // for the refusal.
             return c.MergeCells({2, 1, 4, 3});
         },
         kTableMergeOverlapError},
        {"unmerging inside a merged cell",
         [](ITableCommands& c) {
             // A merged cell is addressed by its upper left position, here (1, 0); a position it
             // covers is not accepted in its place.
             return c.UnmergeCell({2, 1});
         },
         kTableMergeOverlapError},
        {"unmerging outside",
         [](ITableCommands& c) {
             return c.UnmergeCell({9, 9});
         },
         kTableOutsideGridError},
        {"header taking the last body row",
         [](ITableCommands& c) {
             return c.ConvertToHeaderRows({1, 3});
         },
         kTableLastBodyRowError},
        {"header rows away from the top",
         [](ITableCommands& c) {
             // Header rows must be one block at the top. Turning row 3 alone would leave body rows
             // 1 and 2 above it.
             return c.ConvertToHeaderRows({3, 1});
         },
         kTableRowKindError},
        {"footer taking the last body row",
         [](ITableCommands& c) {
             return c.ConvertToFooterRows({1, 3});
         },
         kTableLastBodyRowError},
        {"footer rows away from the bottom",
         [](ITableCommands& c) {
             // The mirror case: body rows 2 and 3 would be left between row 1 and the footer.
             return c.ConvertToFooterRows({1, 1});
         },
         kTableRowKindError},
        {"body rows past the grid",
         [](ITableCommands& c) {
             return c.ConvertToBodyRows({0, 6});
         },
         kTableOutsideGridError},
        {"clearing no cells",
         [](ITableCommands& c) {
             // Top and bottom are both 0, so the area has no rows although it has a column.
             return c.ClearContent({0, 0, 0, 1});
         },
         kTableOutsideGridError},
        {"text for no cell",
         [](ITableCommands& c) {
             return c.SetCellText(W("x"), {5, 0});
         },
         kTableOutsideGridError},
        {"a graphic cell dropping text",
         [](ITableCommands& c) {
             // Cell (0, 0) still holds "r0c0", and the text is not dropped silently.
             return c.ConvertCellContent({0, 0, 1, 1}, kGraphicCellContentBoss, kFalse);
         },
         kTableCellNotEmptyError},
        {"an unknown content",
         [](ITableCommands& c) {
             // The cell has text here as well, yet the unknown kind is the error that is reported.
             return c.ConvertCellContent({0, 0, 1, 1}, kTableModelBoss, kFalse);
         },
         kTableBadValueError},
        {"converting part of a merged cell",
         [](ITableCommands& c) {
             // The area is one of the four positions of the merged cell. That cell holds text too,
             // but the cut through the merge is what is reported.
             return c.ConvertCellContent({1, 0, 2, 1}, kGraphicCellContentBoss, kFalse);
         },
         kTableMergeOverlapError},
        {"a third direction", [](ITableCommands& c) { return c.SetTableDirection(2); },
         kTableBadValueError},
        {"a row of no height",
         [](ITableCommands& c) {
             return c.ResizeRows({0, 1}, 0);
         },
         kTableBadValueError},
        {"a column past the widest",
         [](ITableCommands& c) {
             return c.ResizeCols({0, 1}, 9000);
         },
         kTableBadValueError},
    };
    // Saved bytes and grid are taken anew for each case, so a case that did change something is
    // named by its own trace.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        const std::string grid = Grid();
        EXPECT_EQ(InAbortableSequence([&] { return c.run(*Cmds()); },
                                      [&] { EXPECT_EQ(Saved(), before); }),
                  c.expected);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Grid(), grid);
        // Each refusal must also have a message that can be shown to the user.
        EXPECT_STRNE(TableErrorText(c.expected), "");
    }
    struct RowOptionCase {
        const char* name;
        int32 first, count;
        AttributeBossList attrs;
        ErrorCode expected;
    };
    // Values are checked for type as well as range: the mode must be a known int32, so 7 and the
    // real number 1 both fail. The range case asks for rows 4 and 5, of which only row 4 exists.
    const RowOptionCase rowCases[] = {
        {"an unknown mode", 0, 1, {{kRowHeightModeAttrBoss, int32(7)}}, kTableBadValueError},
        {"a maximum below the smallest row",
         0,
         1,
         {{kMaxRowHeightAttrBoss, PMReal(1)}},
         kTableBadValueError},
        {"a mode of the wrong type",
         0,
         1,
         {{kRowHeightModeAttrBoss, PMReal(1)}},
         kTableBadValueError},
        {"rows past the grid", 4, 2, {{kRowHeightModeAttrBoss, int32(1)}}, kTableOutsideGridError},
        {"an attribute rows do not have",
         0,
         1,
         {{kTextAttrPointSizeBoss, PMReal(12)}},
         kTableBadValueError},
    };
    for (const RowOptionCase& c : rowCases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        EXPECT_EQ(InAbortableSequence([&] { return RowAttributes(c.first, c.count, c.attrs); }),
                  c.expected);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(TableCommandsTest, DeletedRowsTakeTheirCellsStateAndLaterCellsKeepTheirs) {
    // Local formatting on (3, 0) and a graphic cell at (3, 2) move up with their row.
    SetCellOverrideCmd tint({3, 0, 4, 1}, kCellAttrFillTint, 40);
    tint.SetItemList(UIDList(table));
    // This tint sits on the row about to be deleted. It must vanish with the row and not pass to
    // the one that moves into its place.
    SetCellOverrideCmd gone({1, 0, 2, 1}, kCellAttrFillTint, 70);
    gone.SetItemList(UIDList(table));
    ASSERT_EQ(InAbortableSequence([&] {
                  ErrorCode e = CmdUtils::ProcessCommand(&tint);
                  if (e == kSuccess) e = CmdUtils::ProcessCommand(&gone);
                  if (e == kSuccess) e = Cmds()->ClearContent({3, 2, 4, 3});
                  if (e == kSuccess)
                      e = Cmds()->ConvertCellContent({3, 2, 4, 3}, kGraphicCellContentBoss, kFalse);
                  if (e == kSuccess) e = RowAttributes(3, 1, {{kMaxRowHeightAttrBoss, PMReal(44)}});
                  return e;
              }),
              kSuccess);
    // Row 1 goes, so old rows 2, 3 and 4 become 1, 2 and 3.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->DeleteRows({1, 1}); }), kSuccess);
    InterfacePtr<ITableOverrides> overrides(table, IID_ITABLEOVERRIDES);
    EXPECT_FALSE(overrides->HasCellOverrides({1, 0})); // the deleted row's went with it
    EXPECT_EQ(overrides->GetCellOverrides({2, 0}).at(kCellAttrFillTint), 40);
    EXPECT_EQ(Model()->GetCellContentType({2, 2}), kGraphicCellContentBoss);
    // This is the old footer cell, now at the address where the graphic cell used to be. State
    // left behind by index would make it graphic.
    EXPECT_EQ(Model()->GetCellContentType({3, 2}), kTextCellContentBoss);
    EXPECT_EQ(Model()->GetMaxRowHeight(2), 44);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2");
    EXPECT_EQ(RoundTrip(), Saved());
}

TEST_F(TableCommandsTest, InsertedRowsAndColumnsMoveTheCellsStateAlong) {
    SetCellOverrideCmd tint({3, 0, 4, 1}, kCellAttrFillTint, 40);
    tint.SetItemList(UIDList(table));
    ASSERT_EQ(InAbortableSequence([&] {
                  ErrorCode e = CmdUtils::ProcessCommand(&tint);
                  if (e == kSuccess) e = Cmds()->ClearContent({3, 2, 4, 3});
                  if (e == kSuccess)
                      e = Cmds()->ConvertCellContent({3, 2, 4, 3}, kGraphicCellContentBoss, kFalse);
                  if (e == kSuccess) e = RowAttributes(3, 1, {{kMaxRowHeightAttrBoss, PMReal(44)}});
                  // One row goes in before row 1 and one column before column 0, so what was set
                  // on (3, 0) belongs at (4, 1) and the graphic cell from (3, 2) at (4, 3).
                  if (e == kSuccess) e = Cmds()->InsertRows({1, 1}, Tables::eBefore, 20);
                  if (e == kSuccess) e = Cmds()->InsertColumns({0, 1}, Tables::eBefore, 20);
                  return e;
              }),
              kSuccess);
    InterfacePtr<ITableOverrides> overrides(table, IID_ITABLEOVERRIDES);
    EXPECT_EQ(overrides->GetCellOverrides({4, 1}).at(kCellAttrFillTint), 40);
    // The old addresses are checked as well, since state that was copied instead of moved would
    // still be found there.
    EXPECT_FALSE(overrides->HasCellOverrides({3, 0}));
    EXPECT_EQ(Model()->GetCellContentType({4, 3}), kGraphicCellContentBoss);
    EXPECT_EQ(Model()->GetCellContentType({3, 2}), kTextCellContentBoss);
    EXPECT_EQ(Model()->GetMaxRowHeight(4), 44);
    EXPECT_EQ(Model()->GetMaxRowHeight(3), kDefaultMaxRowHeight);
    EXPECT_EQ(RoundTrip(), Saved());
}

TEST_F(TableCommandsTest, RowsUnderACellMergedDownAcrossThemKeepTheGridOrder) {
    // Column 1 merged over rows 1 to 3; deleting rows 1 and 2 leaves it one
    // row high, in row 1, between the cells that came up from row 3.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->MergeCells({1, 1, 4, 2}); }), kSuccess);
    // Taken after the merge, so the undo below takes back only the deletion.
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->DeleteRows({1, 2}); }), kSuccess);
    // The merged cell started in a deleted row but keeps all three texts. Row by row its text used
    // to come before "r3c0" and must now stand between "r3c0" and "r3c2", so dropping the deleted
    // cells' text alone would leave the order wrong.
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r3c0|r1c1\rr2c1\rr3c1|r3c2/r4c0|r4c1|r4c2");
    // Every cell's text is where the table's text says it is.
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    // Only anchors are walked, one for each cell. Going from cell to text position and back must
    // end at the same cell.
    for (const CellAddress& a : Model()->GetCellAnchors()) {
        int32 start = -1;
        text->GetCellTextSpan(a, &start);
        EXPECT_EQ(text->GetCellAtTextIndex(start), a);
    }
    EXPECT_EQ(RoundTrip(), Saved());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

} // namespace
