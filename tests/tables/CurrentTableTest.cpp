// The current table, the search for the next and previous table with the
// same number of columns (round past either end, "Find Over" back at the
// start), the table's widths, and the column-order switch from its menu
// action, undone to the same saved bytes.

#include "tables/CurrentTable.h"
#include "TableToolsFixture.h"
#include "host/text/table/ITableLayout.h"

namespace {

void ForgetAlerts() {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->ClearRecord();
}

class CurrentTableTest : public qtest::TableToolsFixture {
protected:
    // Three tables in document order: the fixture's (3 columns), one of 4
    // columns and one of 3, each in a story of its own.
    void SetUp() override {
        TableToolsFixture::SetUp();
        a = table;
        const UIDRef s2 = t->Story("二");
        t->Frame(s2, PMRect(72, 680, 472, 730));
        bTable = t->Table(s2, 0, 2, 4);
        const UIDRef s3 = t->Story("三");
        t->Frame(s3, PMRect(72, 735, 472, 785));
        c = t->Table(s3, 0, 2, 3);
    }
    UIDRef SelectedTable() const {
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        return cells->HasSelection() ? UIDRef(db, cells->GetTable()) : kInvalidUIDRef;
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    UIDRef a, bTable, c;
};

TEST_F(CurrentTableTest, TheCurrentTableComesFromTheCaretOrTheTableSelection) {
    SelectCaretInCell(c, 1, 2);
    EXPECT_EQ(GetCurrentTable(), c);
    SelectCells(bTable, {0, 1, 2, 3});
    EXPECT_EQ(GetCurrentTable(), bTable);
    SelectText(story, 0, 1);
    EXPECT_EQ(GetCurrentTable(), kInvalidUIDRef);
}

TEST_F(CurrentTableTest, NextAndPreviousFindTheTableWithAsManyColumnsGoingRoundTheEnds) {
    struct Case {
        const char* what;
        int32 current; // 0 a, 1 b, 2 c
        int32 forward;
        int32 found; // -1: "Find Over"
    };
    const Case cases[] = {
        {"forward from the first 3-column table passes the 4-column one", 0, 1, 2},
        {"backward from the first goes round to the last", 0, 0, 2},
        {"forward from the last goes round to the first", 2, 1, 0},
        {"backward from the last passes the 4-column one", 2, 0, 0},
        {"forward from the only 4-column table comes back to it", 1, 1, -1},
        {"backward likewise", 1, 0, -1},
    };
    const UIDRef tables[] = {a, bTable, c};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ForgetAlerts();
        SelectCaretInCell(tables[k.current], 0, 0);
        const size_t steps = Steps();
        FindNextTable(k.forward);
        EXPECT_EQ(Steps(), steps) << "a selection is no undo step";
        if (k.found < 0) {
            EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kFindOverMessage});
            EXPECT_EQ(SelectedTable(), kInvalidUIDRef) << "the caret stays where it was";
            continue;
        }
        EXPECT_TRUE(qtest::InformationAlerts().empty());
        ASSERT_EQ(SelectedTable(), tables[k.found]);
        // The whole table is selected, so the next search starts from it.
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        auto found = Model(tables[k.found]);
        EXPECT_EQ(cells->GetArea(), (GridArea{0, 0, found->GetTotalRows(), found->GetTotalCols()}));
    }
}

TEST_F(CurrentTableTest, WithoutACurrentTableTheSearchDoesNothing) {
    ForgetAlerts();
    SelectText(story, 0, 0);
    FindNextTable(1);
    EXPECT_TRUE(qtest::InformationAlerts().empty());
    EXPECT_EQ(SelectedTable(), kInvalidUIDRef);
}

TEST_F(CurrentTableTest, WidthsAreThoseOfTheLaidOutTable) {
    ASSERT_EQ(qtest::InSequence([&] { return Cmds()->ResizeCols({1, 1}, 55); }), kSuccess);
    auto model = Model();
    const K2Vector<PMReal> widths = GetColumnWidths(model);
    ASSERT_EQ(widths.Length(), 3);
    EXPECT_EQ(widths[1], 55);
    PMReal sum = 0;
    for (int32 i = 0; i < widths.Length(); ++i)
        sum += widths[i];
    EXPECT_NEAR(GetTableWidth(model), sum, 0.01);
    EXPECT_EQ(GetTableWidth(nullptr), 0);
    EXPECT_EQ(GetColumnWidths(nullptr).Length(), 0);
}

TEST_F(CurrentTableTest, TheSwitchReversesTheColumnOrderAndUndoesToTheSameBytes) {
    SelectCaretInCell(c, 0, 1);
    const std::string before = Saved();
    EXPECT_EQ(RunAction("TransTable Setting"), "TransTable");
    EXPECT_EQ(Model(c)->GetTableDirection(), Tables::eRightToLeft);
    EXPECT_EQ(Model(a)->GetTableDirection(), Tables::eLeftToRight);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    // Switched twice, the table reads left to right again.
    EXPECT_EQ(RunAction("TransTable Setting"), "TransTable");
    EXPECT_EQ(RunAction("TransTable Setting"), "TransTable");
    EXPECT_EQ(Model(c)->GetTableDirection(), Tables::eLeftToRight);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Model(c)->GetTableDirection(), Tables::eRightToLeft);

    // Outside every table: no step, nothing changed.
    const std::string switched = Saved();
    SelectText(story, 0, 0);
    EXPECT_EQ(RunAction("TransTable Setting"), "");
    EXPECT_EQ(Saved(), switched);
}

} // namespace
