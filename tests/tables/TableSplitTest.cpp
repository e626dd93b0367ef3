// Splitting a table from the menu actions "chaifenhang" and "chaifenlie":
// where each half's rows and columns go, the refusal at header and footer
// rows with its message (the document byte-identical), the silent refusals,
// and the cells' text, notes and anchored items that the split keeps.

#include "tables/TableSplit.h"
#include "TableToolsFixture.h"
#include "host/text/story/IStoryNotes.h"

namespace {

class TableSplitTest : public qtest::TableToolsFixture {
protected:
    // A table of 5 rows and 4 columns without header or footer.
    UIDRef PlainTable() {
        const UIDRef s = t->Story("上\r下");
        t->Frame(s, PMRect(72, 300, 472, 700));
        const UIDRef plain = t->Table(s, 2, 5, 4);
        for (int32 r = 0; r < 5; ++r)
            for (int32 c = 0; c < 4; ++c)
                t->CellText(plain, r, c, Name(r, c));
        return plain;
    }
};

TEST_F(TableSplitTest, RowSplitKeepsTheRowsAboveAndPutsTheRestInASecondTable) {
    const UIDRef plain = PlainTable();
    const UIDRef s(db, Model(plain)->GetStoryUID());
    SelectCaretInCell(plain, 2, 1);
    EXPECT_EQ(RunAction("chaifenhang"), "chaifenhang");
    const auto tables = Tables(s);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0], plain);
    EXPECT_EQ(Grid(tables[0]), "r0c0|r0c1|r0c2|r0c3/r1c0|r1c1|r1c2|r1c3");
    EXPECT_EQ(Grid(tables[1]), "r2c0|r2c1|r2c2|r2c3/r3c0|r3c1|r3c2|r3c3/r4c0|r4c1|r4c2|r4c3");
    // The source table, a return, the copy; the text after it follows the copy.
    EXPECT_EQ(StoryText(s), "上\r#\r#下\r");
    EXPECT_TRUE(qtest::InformationAlerts().empty());
}

TEST_F(TableSplitTest, HeaderRowsStayAboveAndFooterRowsGoBelow) {
    SelectCaretInCell(table, 2, 0);
    EXPECT_EQ(RunAction("chaifenhang"), "chaifenhang");
    const auto tables = Tables(story);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Grid(tables[0]), "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2");
    EXPECT_EQ(Model(tables[0])->GetHeaderRowCount(), 1);
    EXPECT_EQ(Model(tables[0])->GetFooterRowCount(), 0);
    EXPECT_EQ(Grid(tables[1]), "r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/r4c0|r4c1|r4c2");
    EXPECT_EQ(Model(tables[1])->GetHeaderRowCount(), 0);
    EXPECT_EQ(Model(tables[1])->GetFooterRowCount(), 1);
}

TEST_F(TableSplitTest, SplitsThatWouldLeaveNoBodyRowAreRefusedWithTheMessage) {
    // Row 1 is the first body row (the upper table would hold only the
    // header), row 4 the footer (the lower table would hold only it), and a
    // header-row cell itself; row 0 ends without a word.
    struct Case {
        int32 row;
        bool message;
    } cases[] = {{1, true}, {4, true}, {0, false}};
    const std::string before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        SelectCaretInCell(table, c.row, 1);
        EXPECT_EQ(RunAction("chaifenhang"), "");
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(qtest::InformationAlerts(), c.message
                                                  ? std::vector<std::string>{"不允许拆分表头、表尾"}
                                                  : std::vector<std::string>{});
    }
}

TEST_F(TableSplitTest, ColumnSplitKeepsTheColumnsLeftOfTheCell) {
    const UIDRef plain = PlainTable();
    const UIDRef s(db, Model(plain)->GetStoryUID());
    SelectCells(plain, {1, 3, 3, 4}); // the split takes the selection's first cell
    EXPECT_EQ(RunAction("chaifenlie"), "chaifenlie");
    const auto tables = Tables(s);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Grid(tables[0]), "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r3c2/"
                               "r4c0|r4c1|r4c2");
    EXPECT_EQ(Grid(tables[1]), "r0c3/r1c3/r2c3/r3c3/r4c3");
    const std::string before = Saved();
    SelectCaretInCell(tables[0], 2, 0);
    EXPECT_EQ(RunAction("chaifenlie"), "");
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableSplitTest, NoSelectedCellChangesNothing) {
    const std::string before = Saved();
    SelectText(story, 1, 1); // a caret in the story's own text
    EXPECT_EQ(RunAction("chaifenhang"), "");
    EXPECT_EQ(RunAction("chaifenlie"), "");
    InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)->Deselect();
    EXPECT_EQ(RunAction("chaifenhang"), "");
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(qtest::InformationAlerts().empty());
}

TEST_F(TableSplitTest, EveryCellKeepsItsTextNotesAndAnchoredItems) {
    // A note in a cell of each half, an item anchored in a cell of each half.
    auto text = [&](const UIDRef& which, CellAddress cell) {
        InterfacePtr<ITableTextContainer> cells(which, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        cells->GetCellTextSpan(cell, &start);
        return start;
    };
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    ASSERT_TRUE(notes);
    ASSERT_EQ(qtest::InSequence([&] {
                  return notes->InsertFootnote(text(table, {1, 1}), qtest::W("上注"));
              }),
              kSuccess);
    ASSERT_EQ(qtest::InSequence([&] {
                  return notes->InsertFootnote(text(table, {3, 2}), qtest::W("下注"));
              }),
              kSuccess);
    const UIDRef upperBox = b->Rect(PMRect(500, 500, 520, 520));
    const UIDRef lowerBox = b->Rect(PMRect(530, 500, 550, 520));
    for (const auto& anchoring : {std::pair{upperBox, CellAddress{1, 0}}, {lowerBox, {4, 1}}}) {
        const UIDRef box = anchoring.first;
        const CellAddress cell = anchoring.second;
        t->Insert(story, text(table, cell), "\xEF\xBF\xBC");
        ASSERT_EQ(qtest::InSequence([&] { return notes->AnchorItem(text(table, cell), box); }),
                  kSuccess);
    }
    const std::string grid = Grid();
    SelectCaretInCell(table, 3, 0);
    ASSERT_EQ(RunAction("chaifenhang"), "chaifenhang");
    const auto tables = Tables(story);
    ASSERT_EQ(tables.size(), 2u);
    // Every cell's text, the note references and anchor characters included.
    EXPECT_EQ(Grid(tables[0]) + "/" + Grid(tables[1]), grid);
    auto model = t->Model(story);
    auto notesIn = [&](const UIDRef& which) {
        std::vector<std::string> found;
        InterfacePtr<ITableModel> m(which, IID_ITABLEMODEL);
        for (const CellAddress& cell : m->GetCellAnchors()) {
            InterfacePtr<ITableTextContainer> cells(which, IID_ITABLETEXTCONTAINER);
            int32 start = -1;
            const int32 span = cells->GetCellTextSpan(cell, &start);
            for (const auto& note : notes->ListFootnotes({start, start + span})) {
                const TextThread th = model->GetThread(note.thread);
                found.push_back(model->CopyText(th.start, th.span).ToUTF8());
            }
        }
        return found;
    };
    auto itemsIn = [&](const UIDRef& which) {
        std::vector<UID> found;
        InterfacePtr<ITableModel> m(which, IID_ITABLEMODEL);
        for (const CellAddress& cell : m->GetCellAnchors()) {
            InterfacePtr<ITableTextContainer> cells(which, IID_ITABLETEXTCONTAINER);
            int32 start = -1;
            const int32 span = cells->GetCellTextSpan(cell, &start);
            for (const auto& rec : notes->ListAnchoredItems({start, start + span}))
                found.push_back(notes->GetAnchoredItem(rec.inlineItem).GetUID());
        }
        return found;
    };
    const auto upperNotes = notesIn(tables[0]), lowerNotes = notesIn(tables[1]);
    ASSERT_EQ(upperNotes.size(), 1u);
    ASSERT_EQ(lowerNotes.size(), 1u);
    EXPECT_NE(upperNotes[0].find("上注"), std::string::npos) << upperNotes[0];
    EXPECT_NE(lowerNotes[0].find("下注"), std::string::npos) << lowerNotes[0];
    const auto upperItems = itemsIn(tables[0]), lowerItems = itemsIn(tables[1]);
    ASSERT_EQ(upperItems.size(), 1u);
    ASSERT_EQ(lowerItems.size(), 1u);
    EXPECT_EQ(upperItems[0], upperBox.GetUID()); // the source keeps its own item
    EXPECT_TRUE(db->IsValidUID(lowerItems[0]));  // the copy holds a copy of the other
    EXPECT_NE(lowerItems[0], upperBox.GetUID());
}

} // namespace
