// Empty rows and columns ("deletenull" and the table toolbox's button): which
// rows and columns count as empty, merged cells included; a table with only
// empty rows goes whole; header or footer text over empty body rows keeps a
// body row; a cancel in the middle of the document restores every table.

#include "tables/EmptyTableLines.h"
#include "TableToolsFixture.h"
#include "tables/TableAccess.h"

namespace {

class EmptyTableLinesTest : public qtest::TableToolsFixture {
protected:
    // A body-only table of `rows` by `cols` in a story of its own, with the
    // texts given as "row,col=text".
    UIDRef BodyTable(int32 rows, int32 cols, const std::vector<std::string>& texts) {
        const UIDRef s = t->Story("x");
        t->Frame(s, PMRect(72, 400, 472, 700));
        const UIDRef made = t->Table(s, 1, rows, cols);
        for (const std::string& entry : texts) {
            const int32 r = entry[0] - '0', c = entry[2] - '0';
            t->CellText(made, r, c, entry.substr(4));
        }
        return made;
    }
    ErrorCode Delete(const UIDRef& which, EmptyLinesRemoved* removed = nullptr) {
        return InAbortableSequence([&] { return DeleteEmptyRowsAndColumns(which, removed); });
    }
};

TEST_F(EmptyTableLinesTest, EmptyRowsGoFromTheBottomThenEmptyColumns) {
    // Rows 1 and 3 hold nothing; column 2 holds blanks only.
    const UIDRef tb = BodyTable(4, 3, {"0,0=a", "0,1=b", "0,2= ", "2,0=c", "2,2=\u3000\n"});
    EmptyLinesRemoved removed;
    ASSERT_EQ(Delete(tb, &removed), kSuccess);
    EXPECT_EQ(Grid(tb), "a|b/c|");
    EXPECT_EQ(removed.rows, 2);
    EXPECT_EQ(removed.columns, 1);
    EXPECT_FALSE(removed.table);
}

TEST_F(EmptyTableLinesTest, AMergedCellIsAsEmptyAsItsText) {
    // A vertical merge over rows 1 and 2 of column 0 that holds text: rows 1
    // and 2 stay although their other cells are empty. An empty merge over
    // rows 3 and 4 goes with them.
    const UIDRef tb = BodyTable(5, 2, {"0,0=a", "0,1=b", "1,0=merged"});
    ASSERT_EQ(InAbortableSequence([&] {
                  const ErrorCode e = Cmds(tb)->MergeCells({1, 0, 3, 1});
                  return e == kSuccess ? Cmds(tb)->MergeCells({3, 0, 5, 1}) : e;
              }),
              kSuccess);
    auto m = Model(tb);
    EXPECT_FALSE(IsCellEmpty(m.get(), {2, 0}, kTrue));
    EXPECT_TRUE(IsCellEmpty(m.get(), {4, 0}, kTrue));
    ASSERT_EQ(Delete(tb), kSuccess);
    EXPECT_EQ(Grid(tb), "a|b/merged|/^|");
}

TEST_F(EmptyTableLinesTest, ATableOfEmptyRowsIsDeletedWithItsAnchor) {
    const UIDRef tb = BodyTable(3, 2, {"1,1= \t"});
    const UIDRef s(db, Model(tb)->GetStoryUID());
    EmptyLinesRemoved removed;
    ASSERT_EQ(Delete(tb, &removed), kSuccess);
    EXPECT_TRUE(removed.table);
    EXPECT_TRUE(Tables(s).empty());
    EXPECT_EQ(StoryText(s), "x\r");
}

TEST_F(EmptyTableLinesTest, TextOnlyInHeaderAndFooterKeepsOneBodyRow) {
    // The fixture's table with every body cell emptied.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->ClearContent({1, 0, 4, 3}); }), kSuccess);
    ASSERT_EQ(Delete(table), kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/||/r4c0|r4c1|r4c2");
    EXPECT_EQ(Model()->GetBodyRowCount(), 1);
}

TEST_F(EmptyTableLinesTest, BlankTextIsEmptyOnlyWhenTheTextIsTested) {
    const UIDRef tb = BodyTable(3, 1, {"0,0=a", "1,0= \u3000\n", "2,0= \xEF\xBF\xBC "});
    auto m = Model(tb);
    EXPECT_TRUE(IsCellEmpty(m.get(), {1, 0}, kTrue));
    EXPECT_FALSE(IsCellEmpty(m.get(), {1, 0}, kFalse));
    EXPECT_FALSE(IsCellEmpty(m.get(), {2, 0}, kTrue)); // an anchored-object character
    EXPECT_FALSE(IsCellEmpty(m.get(), {0, 0}, kTrue));
    EXPECT_FALSE(IsCellEmpty(m.get(), {5, 0}, kTrue)); // outside the grid
}

TEST_F(EmptyTableLinesTest, DeleteNullRunsOverEveryTableAsOneStep) {
    const UIDRef second = BodyTable(3, 2, {"0,0=a", "2,1=b"});
    const UIDRef third = BodyTable(2, 2, {});
    EXPECT_EQ(RunAction("deletenull"), "deletenull");
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2");
    EXPECT_EQ(Grid(second), "a|/|b");
    EXPECT_FALSE(db->IsValidUID(third.GetUID()));
}

TEST_F(EmptyTableLinesTest, CancelInTheMiddleRestoresEveryTable) {
    const UIDRef second = BodyTable(3, 2, {"0,0=a"});
    BodyTable(3, 2, {"2,1=b"});
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->PushProgressCancel(2); // after the first two tables were done
    EXPECT_EQ(RunAction("deletenull"), "");
    EXPECT_EQ(Saved(), before);
    ASSERT_FALSE(ui->Record().empty());
    EXPECT_EQ(ui->Record().back().message, "Table");
    EXPECT_TRUE(ui->Record().back().cancelled);
    EXPECT_EQ(Grid(second), "a|/|/|");
}

TEST_F(EmptyTableLinesTest, NothingToDoFailsWithAMessage) {
    // The fixture's table has no empty row or column.
    const std::string before = Saved();
    EXPECT_EQ(RunAction("deletenull"), "");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(qtest::InformationAlerts(),
              std::vector<std::string>{"No empty rows or columns were found."});
}

} // namespace
