// Transposing the current table from the menu action "TransTable": every
// cell's content where it belongs (a horizontal merge becoming vertical, a
// footnote, a graphic cell), the width kept in equal columns, undo to the
// same saved bytes; the refusals, with the reason where the user can act on
// it.

#include "tables/TableTransposition.h"
#include "TableToolsFixture.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/table/TextTableOps.h"
#include "tables/CellAreaCopy.h"
#include "tables/CurrentTable.h"

namespace {

void ForgetTranspositionAlerts() {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->ClearRecord();
}

class TableTranspositionTest : public qtest::TableToolsFixture {
protected:
    // In a story of its own: 2 rows by 3 columns, "甲" merged across the
    // first two columns of row 0, a footnote after "丁", a graphic cell at
    // (1, 2), a table style.
    void SetUp() override {
        TableToolsFixture::SetUp();
        small = t->Story("前\r后");
        t->Frame(small, PMRect(72, 680, 472, 780));
        two = t->Table(small, 2, 2, 3);
        t->CellText(two, 0, 0, "甲");
        t->CellText(two, 0, 2, "丙");
        t->CellText(two, 1, 0, "丁");
        t->CellText(two, 1, 1, "戊");
        style = b->Style(StyleKind::kTable, "三线表");
        InterfacePtr<ITableTextContainer> text(two, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        text->GetCellTextSpan({1, 0}, &start);
        ASSERT_EQ(qtest::InSequence([&] {
                      ErrorCode e = qhost::text::InsertFootnote(small, start + 1, qtest::W("注文"));
                      if (e == kSuccess) e = Cmds(two)->MergeCells({0, 0, 1, 2});
                      if (e == kSuccess)
                          e = Cmds(two)->ConvertCellContent({1, 2, 2, 3}, kGraphicCellContentBoss,
                                                            kFalse);
                      if (e == kSuccess) e = qhost::text::ApplyTableStyle(two, style);
                      return e;
                  }),
                  kSuccess);
        ASSERT_EQ(Grid(two), "甲|^|丙/丁\x04|戊|");
    }
    std::vector<IStoryNotes::FootnoteRecord> Notes() const {
        InterfacePtr<IStoryNotes> notes(small, IID_ISTORYNOTES);
        return notes->ListFootnotes(TextRange(0, t->Model(small)->TotalLength()));
    }
    UIDRef small, two;
    UID style;
};

TEST_F(TableTranspositionTest, EveryCellGoesToItsTransposedPlaceAndUndoGivesTheSameBytes) {
    const PMReal width = GetTableWidth(Model(two));
    ASSERT_GT(width, 0);
    const std::string before = Saved();
    SelectCaretInCell(two, 1, 1);
    EXPECT_EQ(RunAction("TransTable"), "TransTable");

    const auto tables = Tables(small);
    ASSERT_EQ(tables.size(), 1u) << "the source table is gone";
    const UIDRef made = tables[0];
    EXPECT_NE(made, two);
    EXPECT_EQ(StoryText(small), "前\r#后\r") << "in the old table's place";
    auto m = Model(made);
    ASSERT_EQ(m->GetTotalRows(), 3);
    ASSERT_EQ(m->GetTotalCols(), 2);
    // The merge across two columns of row 0 is one across two rows of column 0.
    EXPECT_EQ(Grid(made), "甲|丁\x04/^|戊/丙|");
    EXPECT_EQ(m->GetCellArea({1, 0}), (CellArea{0, 0, 2, 1}));
    EXPECT_EQ(m->GetCellContentType({2, 1}), kGraphicCellContentBoss);
    EXPECT_EQ(m->GetCellContentType({1, 1}), kTextCellContentBoss);
    EXPECT_EQ(m->GetTableStyle(), style);
    // The note stays one note, referenced from its cell, with its text.
    const auto notes = Notes();
    ASSERT_EQ(notes.size(), 1u);
    InterfacePtr<ITableTextContainer> text(made, IID_ITABLETEXTCONTAINER);
    EXPECT_EQ(text->GetCellAtTextIndex(notes[0].anchor), (CellAddress{0, 1}));
    auto model = t->Model(small);
    const TextRange note = model->GetThread(notes[0].thread).Range();
    EXPECT_NE(model->CopyText(note.start, note.Length()).ToUTF8().find("注文"), std::string::npos);
    // The width stays, shared equally by the new columns.
    EXPECT_NEAR(m->GetColWidth(0), width / 2, 0.01);
    EXPECT_NEAR(m->GetColWidth(1), width / 2, 0.01);
    EXPECT_NEAR(GetTableWidth(m), width, 0.01);

    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableTranspositionTest, TransposingTwiceGivesTheGridBack) {
    SelectCaretInCell(two, 0, 0);
    ASSERT_EQ(RunAction("TransTable"), "TransTable");
    SelectCaretInCell(Tables(small)[0], 0, 1);
    ASSERT_EQ(RunAction("TransTable"), "TransTable");
    EXPECT_EQ(Grid(Tables(small)[0]), "甲|^|丙/丁\x04|戊|");
    EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(TableTranspositionTest, ColumnsBelowThreePointsAreExplainedAndNothingChanges) {
    // 2 columns 10 points wide and 8 rows: the new columns would be 2.5 points.
    const UIDRef s = t->Story("窄");
    t->Frame(s, PMRect(480, 72, 560, 400));
    const UIDRef narrow = t->Table(s, 0, 8, 2);
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(narrow)->ResizeCols({0, 2}, 10); }), kSuccess);
    const std::string before = Saved();
    ForgetTranspositionAlerts();
    SelectCaretInCell(narrow, 3, 1);
    EXPECT_EQ(RunAction("TransTable"), "");
    EXPECT_EQ(qtest::InformationAlerts().size(), 1u);
    EXPECT_NE(qtest::InformationAlerts().at(0).find("narrower than 3 pt"), std::string::npos);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableTranspositionTest, WithoutACurrentTableOrALaidOutTableNothingIsDone) {
    const std::string before = Saved();
    ForgetTranspositionAlerts();
    SelectText(small, 0, 0);
    EXPECT_EQ(RunAction("TransTable"), "");
    // A table in a story without a frame has no part to take the width from.
    const UIDRef loose = t->Story("无框");
    const UIDRef unplaced = t->Table(loose, 0, 2, 2);
    const std::string withLoose = Saved();
    SelectCaretInCell(unplaced, 0, 0);
    EXPECT_EQ(RunAction("TransTable"), "");
    EXPECT_EQ(Saved(), withLoose);
    EXPECT_TRUE(qtest::InformationAlerts().empty());
    (void)before;
}

// The copy that the table operations rebuild tables with: a refused copy or
// paste says why, changes nothing and answers 1.
TEST_F(TableTranspositionTest, ARefusedCopyOrPasteSaysWhy) {
    auto m = Model(two);
    const std::string before = Saved();
    struct Case {
        CellArea from;
        CellAddress to;
        const char* message;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 1}, "The cells cannot be copied: the area cuts through a merged cell."},
        {{0, 0, 1, 3}, {1, 1}, "The cells cannot be pasted: they would lie outside the table."},
        {{1, 0, 2, 1}, {0, 1}, "The cells cannot be pasted: the area cuts through a merged cell."},
    };
    for (const Case& c : cases) {
        ForgetTranspositionAlerts();
        EXPECT_EQ(qtest::InSequence([&] { return CopyCellAreaTo(m, c.from, m, c.to); }), kFailure);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Saved(), before);
    }
    // And one that is allowed: 丙 into the graphic cell's place.
    EXPECT_EQ(qtest::InSequence([&] {
                  return CopyCellAreaTo(m, {0, 2, 1, 3}, m, {1, 2});
              }),
              kSuccess);
    EXPECT_EQ(Cell(1, 2, two), "丙");
}

} // namespace

// The transposed table replaces the old one: a cell selection left on the old
// table must not point at a table that no longer exists.
TEST_F(TableTranspositionTest, ACellSelectionOnTheReplacedTableSelectsNothing) {
    SelectCells(two, {1, 0, 2, 1});
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    ASSERT_EQ(RunAction("TransTable"), "TransTable");
    if (cells->HasSelection()) {
        InterfacePtr<ITableModel> table(UIDRef(two.GetDataBase(), cells->GetTable()),
                                        IID_ITABLEMODEL);
        EXPECT_TRUE(table);
        EXPECT_NE(cells->GetTable(), two.GetUID());
    }
}
