// The whole-table operations as the table toolbox's buttons run them, over
// the tables of a scope: empty rows and columns, tables on paragraphs of
// their own, a table style, unmerging; an empty scope or nothing to do fails
// with its message; the cell and table style commands. Also the menu action
// "splittextandtable".

#include "tables/WholeTableOperations.h"
#include "TableToolsFixture.h"
#include "frame/document/StoryParagraphUtils.h"
#include "host/model/StyleInterfaces.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"

namespace {

class WholeTableOperationsTest : public qtest::TableToolsFixture {
protected:
    // Runs the operation as the dialog will: in the sequence "Table", rolled
    // back unless it returns 0.
    ErrorCode Run(const std::function<ErrorCode()>& operation) {
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        return InAbortableSequence(operation);
    }
    static constexpr TableScope kDocument{kTrue, kFalse, kFalse};
    static constexpr TableScope kSelection{kFalse, kFalse, kTrue};
};

TEST_F(WholeTableOperationsTest, EmptyScopeAndNothingToDoFailWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<ErrorCode(const TableScope&)> operation;
        const char* nothingDone;
    } cases[] = {
        {"empty rows", DeleteEmptyRowsAndColumnsOfTables, kNoEmptyLinesMessage},
        {"own paragraphs", PutScopeTablesOnOwnParagraphs, kTablesOwnParagraphsMessage},
        {"unmerge", UnmergeAllCells, kNoMergedCellsMessage},
        {"table style",
         [](const TableScope& s) { return ApplyTableStyleToTables(s, kInvalidUIDRef); },
         kTableStyleAppliedMessage},
    };
    // The fixture's table stands between two returns, has no empty line, no
    // merged cell and no table style.
    ASSERT_EQ(InAbortableSequence([&] { return PutTableOnOwnParagraph(table); }), kSuccess);
    const std::string before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run([&] { return c.operation(kSelection); }), kFailure);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoTableInScopeMessage});
        EXPECT_EQ(Run([&] { return c.operation(kDocument); }), kFailure);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{c.nothingDone});
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(WholeTableOperationsTest, OwnParagraphsOverTheScope) {
    // "前文\r#后文": the table gets a return after it; one standing at the
    // start of a story gets only that one.
    const UIDRef s = t->Story("尾");
    t->Frame(s, PMRect(72, 400, 472, 500));
    const UIDRef first = t->Table(s, 0, 1, 1);
    EXPECT_EQ(Run([&] { return PutScopeTablesOnOwnParagraphs(kDocument); }), kSuccess);
    EXPECT_EQ(StoryText(story), "前文\r#\r后文\r");
    EXPECT_EQ(StoryText(s), "#\r尾\r");
    EXPECT_EQ(Tables(s).front(), first);
}

TEST_F(WholeTableOperationsTest, SplitTextAndTableActionAfterTheIdentityTransform) {
    const UIDRef s = t->Story("甲乙");
    t->Frame(s, PMRect(72, 400, 472, 500));
    t->Table(s, 1, 1, 1);
    EXPECT_EQ(RunAction("splittextandtable"), "splittextandtable");
    EXPECT_EQ(StoryText(story), "前文\r#\r后文\r");
    EXPECT_EQ(StoryText(s), "甲\r#\r乙\r");
    EXPECT_EQ(RunAction("splittextandtable"), ""); // nothing left to do
    EXPECT_EQ(qtest::InformationAlerts().back(), kTablesOwnParagraphsMessage);
}

TEST_F(WholeTableOperationsTest, UnmergeAndEmptyLinesOverTheSelectedTable) {
    ASSERT_EQ(InAbortableSequence([&] {
                  const ErrorCode e = Cmds()->MergeCells({1, 0, 3, 2});
                  return e == kSuccess ? Cmds()->ClearContent({3, 0, 4, 3}) : e;
              }),
              kSuccess);
    SelectCaretInCell(table, 0, 0);
    EXPECT_EQ(Run([&] { return UnmergeAllCells(kSelection); }), kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1||r1c2/||r2c2/||/r4c0|r4c1|r4c2");
    EXPECT_EQ(Run([&] { return DeleteEmptyRowsAndColumnsOfTables(kSelection); }), kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1||r1c2/||r2c2/r4c0|r4c1|r4c2");
}

TEST_F(WholeTableOperationsTest, TableAndCellStyles) {
    const UID grid = b->Style(StyleKind::kTable, "网格");
    const UID shade = b->Style(StyleKind::kCell, "底纹");
    const std::string before = Saved();
    EXPECT_EQ(Run([&] { return ApplyTableStyleToTables(kDocument, UIDRef(db, grid)); }), kSuccess);
    EXPECT_EQ(GetTableStyleUID(Model()), grid);
    EXPECT_EQ(Run([&] { return ApplyTableStyleToTables(kDocument, UIDRef(db, grid)); }), kFailure);
    // A cell style is no table style: refused, and the sequence rolled back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Run([&] { return ApplyTableStyleToTables(kDocument, UIDRef(db, shade)); }), kFailure);
    EXPECT_EQ(Saved(), before);

    ASSERT_EQ(InAbortableSequence([&] {
                  return ApplyCellStyleToCell(table, UIDRef(db, shade), {2, 1}, kFalse);
              }),
              kSuccess);
    EXPECT_EQ(GetCellStyleUID(Model(), {2, 1}), shade);
    EXPECT_EQ(GetCellStyleUID(Model(), {2, 2}), kInvalidUID);
    ASSERT_EQ(InAbortableSequence([&] {
                  return ApplyCellStyleToArea(table, UIDRef(db, shade), {0, 0, 1, 3}, kFalse);
              }),
              kSuccess);
    EXPECT_EQ(GetCellStyleUID(Model(), {0, 2}), shade);
    EXPECT_NE(InAbortableSequence([&] {
                  return ApplyCellStyleToArea(table, UIDRef(db, grid), {0, 0, 1, 3}, kFalse);
              }),
              kSuccess);
}

} // namespace
