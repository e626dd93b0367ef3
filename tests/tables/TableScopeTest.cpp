// Finding tables and cells (the selection, a story, the document, a text
// index) and the scope and loop of the table operations: which tables each
// scope box yields, each once; the walk's order and progress; a cancel or a
// failing table ends the walk with 1.

#include "tables/TableScope.h"
#include "TableToolsFixture.h"
#include "tables/TableAccess.h"
#include "tables/TableServices.h"

namespace {

class TableScopeTest : public qtest::TableToolsFixture {
protected:
    // Three more stories holding 2, 0 and 1 tables; with the fixture's
    // story the document's tables are: the fixture's, a, b, c.
    void ThreeStories() {
        s1 = t->Story("一\r二\r三");
        t->Frame(s1, PMRect(72, 300, 472, 500));
        a = t->Table(s1, 2, 2, 2); // after "一\r"
        bTable = t->Table(s1, 0, 1, 1);
        s2 = t->Story("无表");
        t->Frame(s2, PMRect(72, 520, 472, 560));
        s3 = t->Story("末");
        t->Frame(s3, PMRect(72, 580, 472, 700));
        c = t->Table(s3, 0, 1, 2);
    }
    std::vector<UID> UIDs(const UIDList& list) const {
        return std::vector<UID>(list.begin(), list.end());
    }
    UIDRef s1, s2, s3, a, bTable, c;
};

TEST_F(TableScopeTest, DocumentScopeTakesEveryStorysTablesInOrder) {
    ThreeStories();
    UIDList all(db);
    CollectDocumentTables(all, ::GetUIDRef(doc));
    EXPECT_EQ(UIDs(all),
              (std::vector<UID>{table.GetUID(), bTable.GetUID(), a.GetUID(), c.GetUID()}));
    UIDList none(db);
    CollectStoryTables(none, s2);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(UIDs(CollectScopeTables({kTrue, kFalse, kFalse})), UIDs(all));
    EXPECT_TRUE(CollectScopeTables({}).IsEmpty());
}

TEST_F(TableScopeTest, StoryAndSelectionScopes) {
    ThreeStories();
    // A caret in the story's text: the story box takes its tables, the
    // selection box none (no table there).
    SelectText(s1, 0, 0);
    EXPECT_EQ(UIDs(CollectScopeTables({kFalse, kTrue, kFalse})),
              (std::vector<UID>{bTable.GetUID(), a.GetUID()}));
    EXPECT_TRUE(CollectScopeTables({kFalse, kFalse, kTrue}).IsEmpty());
    // Text over both anchors: both tables, in text order.
    SelectText(s1, 0, 5);
    EXPECT_EQ(UIDs(CollectScopeTables({kFalse, kFalse, kTrue})),
              (std::vector<UID>{bTable.GetUID(), a.GetUID()}));
    // A caret in a cell: that table alone, and each table once when two
    // boxes name it.
    SelectCaretInCell(a, 1, 1);
    EXPECT_EQ(UIDs(CollectScopeTables({kFalse, kFalse, kTrue})), std::vector<UID>{a.GetUID()});
    EXPECT_EQ(UIDs(CollectScopeTables({kFalse, kTrue, kTrue})),
              (std::vector<UID>{bTable.GetUID(), a.GetUID()}));
    EXPECT_EQ(CollectScopeTables({kTrue, kTrue, kTrue}).Length(), 4);
    // A table selection: its table; the story box has no text selection then.
    SelectCells(c, {0, 0, 1, 2});
    EXPECT_EQ(UIDs(CollectScopeTables({kFalse, kTrue, kTrue})), std::vector<UID>{c.GetUID()});
}

TEST_F(TableScopeTest, TheSelectedCellAndArea) {
    UIDRef found;
    EXPECT_EQ(GetSelectedTableCell(&found), (CellAddress{-1, -1}));
    EXPECT_EQ(GetSelectedCellArea(nullptr).top, kBadCellCoord);
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->MergeCells({1, 1, 3, 3}); }), kSuccess);
    SelectCaretInCell(table, 1, 1);
    EXPECT_EQ(GetSelectedTableCell(&found), (CellAddress{1, 1}));
    EXPECT_EQ(found, table);
    SelectCells(table, {2, 0, 4, 1});
    EXPECT_EQ(GetSelectedTableCell(nullptr), (CellAddress{2, 0}));
    EXPECT_EQ(GetSelectedCellArea(&found), (CellArea{2, 0, 4, 1}));
}

TEST_F(TableScopeTest, CellsByTextIndexAndTheirTexts) {
    auto model = t->Model(story);
    EXPECT_EQ(GetCellAtTextIndex(model.get(), 0), (CellAddress{-1, -1}));
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    const int32 span = text->GetCellTextSpan({3, 2}, &start);
    EXPECT_EQ(GetCellAtTextIndex(model.get(), start + span - 1), (CellAddress{3, 2})); // end mark
    UIDRef s;
    const TextRange anchor = GetTableAnchorIndex(table, &s);
    EXPECT_EQ(s, story);
    EXPECT_EQ(anchor, TextRange(3, 4));
    const TextRange cells = GetTableStoryRange(table, nullptr);
    EXPECT_EQ(cells.start, model->GetPrimaryStoryThreadSpan());
    EXPECT_EQ(model->CopyText(cells.start, 5).ToUTF8(), "r0c0\r");
    EXPECT_EQ(GetTableAnchorIndex(story, nullptr), TextRange(0, 0)); // a story is no table

    auto m = Model();
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->ClearContent({1, 0, 2, 2}); }), kSuccess);
    EXPECT_TRUE(CellsHaveEqualText(m.get(), {1, 0}, {1, 1}));
    EXPECT_FALSE(CellsHaveEqualText(m.get(), {1, 0}, {1, 2}));
    ASSERT_EQ(InAbortableSequence([&] {
                  return Cmds()->ConvertCellContent({1, 0, 2, 1}, kGraphicCellContentBoss, kFalse);
              }),
              kSuccess);
    EXPECT_FALSE(CellsHaveEqualText(m.get(), {1, 0}, {1, 0})); // a graphic cell equals nothing
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->MergeCells({2, 0, 3, 2}); }), kSuccess);
    EXPECT_FALSE(CellsHaveEqualText(m.get(), {2, 1}, {2, 1})); // covered by a merge
}

TEST_F(TableScopeTest, TheWalkRunsInItsDirectionUnderTheProgressBar) {
    ThreeStories();
    const UIDList tables = CollectScopeTables({kTrue, kFalse, kFalse});
    std::vector<UID> met;
    auto record = [&](const UIDRef& tb) {
        met.push_back(tb.GetUID());
        return kSuccess;
    };
    EXPECT_EQ(ForEachScopeTable(tables, TableWalk::kLastToFirst, tables.Length() - 1, 0, record),
              kSuccess);
    EXPECT_EQ(met, (std::vector<UID>{c.GetUID(), a.GetUID(), bTable.GetUID(), table.GetUID()}));
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    const auto& bar = ui->Record().back();
    EXPECT_EQ(bar.message, "Table");
    EXPECT_EQ(bar.maximum, 3);
    EXPECT_EQ(bar.lastPosition, 3);

    met.clear();
    ui->PushProgressCancel(1);
    EXPECT_EQ(ForEachScopeTable(tables, TableWalk::kFirstToLast, tables.Length(), 1, record),
              kFailure);
    EXPECT_EQ(met, std::vector<UID>{table.GetUID()});

    met.clear();
    auto failSecond = [&](const UIDRef& tb) {
        met.push_back(tb.GetUID());
        return met.size() == 2 ? kFailure : kSuccess;
    };
    EXPECT_EQ(ForEachScopeTable(tables, TableWalk::kFirstToLast, 3, 0, failSecond), kFailure);
    EXPECT_EQ(met.size(), 2u);
    EXPECT_EQ(ForEachScopeTable(UIDList(db), TableWalk::kFirstToLast, -1, 0, record), kFailure);
}

} // namespace
