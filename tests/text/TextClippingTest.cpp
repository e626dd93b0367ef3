// Clippings of text holding tables: a table's threads travel as one block,
// with its grid, merges, styles, overrides and the notes in its cells, and a
// block that does not add up is refused without touching the story.

#include "host/text/table/TextClipping.h"
#include "host/command/CmdUtils.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"
#include "host/text/threads/ThreadCommands.h"
#include "support/TextFixture.h"

#include <functional>

namespace {

using qtest::W;
using namespace qhost::text;

// Holds the story and table that the tests move or copy. The helpers find things by story and
// owner instead of by a remembered index, because an edit or a move shifts the positions. The
// style in em covers a single unit, so a test can tell whether runs land on exactly the right one.
class TextClippingTest : public qtest::TextFixture {
protected:
    // "前" + a 3 x 3 table (a header row; (1,0)-(2,1) merged; a note in (0,2);
    // a cell override on (2,2); a table override) + "后".
    void SetUp() override {
        TextFixture::SetUp();
        source = t->Story("前后");
        table = t->Table(source, 1, 3, 3, 1);
        // An empty string leaves its cell as it was created. Of the four cells merged below, just
        // (1,0) has text, so the merged area holds 丁 alone.
        const char* texts[3][3] = {{"甲", "乙", "丙"}, {"丁", "", "戊"}, {"", "", "己"}};
        for (int32 r = 0; r < 3; ++r)
            for (int32 c = 0; c < 3; ++c)
                if (*texts[r][c]) t->CellText(table, r, c, texts[r][c]);
        InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
        // Grid areas are half-open: {1, 0, 3, 2} takes rows 1-2 and columns 0-1. Four grid cells
        // become one, which leaves 9 - 4 + 1 = 6 cells, a count the paste test relies on.
        ASSERT_EQ(qtest::InSequence([&] { return cmds->MergeCells({1, 0, 3, 2}); }), kSuccess);
        SetCellOverrideCmd tint({2, 2, 3, 3}, kCellAttrFillTint, 40);
        tint.SetItemList(UIDList(table));
        SetTableOverrideCmd border(kTableAttrBorderWeight, 3);
        border.SetItemList(UIDList(table));
        // The border command runs only if the tint succeeded, so the sequence reports the first
        // error.
        ASSERT_EQ(qtest::InSequence([&] {
                      ErrorCode e = CmdUtils::ProcessCommand(&tint);
                      return e == kSuccess ? CmdUtils::ProcessCommand(&border) : e;
                  }),
                  kSuccess);
        // The index is that of 丙, so the note goes in at + 1, between the letter and the cell's
        // paragraph end: the cell then reads 丙, note mark, \r.
        const int32 cell = Cell(source, table.GetUID(), {0, 2}).start;
        ASSERT_EQ(qtest::InSequence([&] { return InsertFootnote(source, cell + 1, W("注")); }),
                  kSuccess);
        em = t->CharStyle("着重");
        const int32 marked = Cell(source, table.GetUID(), {0, 1}).start;
        t->ApplyCharStyle(source, marked, marked + 1, em);
    }
    // The range counts in the whole story's indices and includes the cell's closing \r. It holds
    // for the current text only, so fetch it again after an edit.
    TextRange Cell(const UIDRef& story, UID owner, GridAddress at) const {
        auto model = t->Model(story);
        return model->GetThread(model->FindCellThread(owner, at)).Range();
    }
    UID CharStyleAt(const UIDRef& story, int32 index) const {
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        return chars->GetStyleUID(index);
    }
    // Gives kInvalidUID for a story with no table list, with no table or with more than one, so a
    // valid result also proves that the count is one.
    UID OnlyTable(const UIDRef& story) const {
        InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
        return tables && tables->GetModelCount() == 1 ? tables->GetNthModelUID(0) : kInvalidUID;
    }

    UIDRef source, table;
    UID em;
};

TEST_F(TextClippingTest, AMovedTableKeepsItsGridMergesOverridesStylesAndNotes) {
    auto from = t->Model(source);
    const std::string sourceText = t->Text(source);
    // The grid and the overrides are read before the move, as the values the moved table is
    // compared with.
    const TableCells cells = InterfacePtr<ITableModel>(table, IID_ITABLEMODEL)->Cells();
    const auto cellOverrides =
        InterfacePtr<ITableOverrides>(table, IID_ITABLEOVERRIDES)->AllCellOverrides();
    const UIDRef target = t->Story("彼");
    // Taken once the target exists, so that undoing the move alone must lead back to these bytes.
    const std::string before = Saved();

    // The range {1, 2} is just the table's mark between 前 and 后; cells and note have to follow
    // from that one unit.
    ASSERT_EQ(qtest::InSequence([&] {
                  return MoveStoryText(source, {1, 2}, target, 1);
              }),
              kSuccess);
    EXPECT_EQ(t->Text(source), "前后\r");
    EXPECT_EQ(OnlyTable(source), kInvalidUID);
    const UID moved = OnlyTable(target);
    ASSERT_TRUE(moved.IsValid());
    // The target holds exactly the threads the source held after its own text.
    const auto tail = sourceText.substr(sourceText.find('\r') + 1);
    EXPECT_EQ(t->Text(target), std::string("彼\x16\r") + tail);
    InterfacePtr<ITableModel> copy(db, moved, IID_ITABLEMODEL);
    EXPECT_EQ(copy->Cells(), cells); // the merged area included
    EXPECT_EQ(copy->GetHeaderRowCount(), 1);
    InterfacePtr<ITableOverrides> overrides(db, moved, IID_ITABLEOVERRIDES);
    EXPECT_EQ(overrides->AllCellOverrides(), cellOverrides);
    EXPECT_EQ(overrides->GetTableOverrides().size(), 1u);
    // Each cell's text and runs stand in its own thread; the note in its cell.
    const TextRange second = Cell(target, moved, {0, 1});
    EXPECT_EQ(t->Model(target)->CopyText(second.start, second.Length()).ToUTF8(), "乙\r");
    EXPECT_EQ(CharStyleAt(target, second.start), em);
    // The neighbouring cell must not have the style: a run shifted by one thread would show here.
    EXPECT_NE(CharStyleAt(target, Cell(target, moved, {0, 0}).start), em);
    const TextRange noted = Cell(target, moved, {0, 2});
    EXPECT_EQ(t->Model(target)->CopyText(noted.start, noted.Length()).ToUTF8(), "丙\x04\r");
    const auto last = t->Model(target)->GetThread(t->Model(target)->GetThreadCount() - 1);
    EXPECT_EQ(last.kind, TextThread::kFootnote);
    // The note's mark stands in a cell, so its thread belongs to the table and not to the story.
    EXPECT_EQ(last.owner, moved);

    std::string after;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
}

// Text holding tables and notes goes from one story to another uncopied:
// the tables themselves move, and the undo step images neither the source
// story nor its tables, however large they are.
TEST_F(TextClippingTest, AMoveBetweenStoriesTakesTablesAndNotesAlongWithoutImagingThem) {
    // "前<table>后\r次<note><table>段\r", the second paragraph styled.
    t->Append(source, "\r次段");
    // The appended text puts 次 at 4 and 段 at 5, so the table's mark goes between them. The note
    // inserted at 5 afterwards pushes that mark to 6, and the second paragraph then spans 4 to 9.
    const UIDRef second = t->Table(source, 5, 2, 2);
    t->CellText(second, 1, 1, "庚");
    ASSERT_EQ(qtest::InSequence([&] { return InsertFootnote(source, 5, W("脚")); }), kSuccess);
    const UID body = t->ParaStyle("正文");
    t->ApplyParaStyle(source, 4, 9, body);
    const UIDRef target = t->Story("彼此");
    const UID lead = t->ParaStyle("引言");
    t->ApplyParaStyle(target, 0, 3, lead);
    const std::string whole = t->Text(source);
    // Skips the story's own two paragraph ends; what remains is the text of the cell and note
    // threads. The moved range covers both tables and the note, so the target must end with this
    // same text.
    const std::string sourceThreads = whole.substr(whole.find('\r', whole.find('\r') + 1) + 1);
    const std::string before = Saved();

    // Units 1 to 6 are table, 后, \r, 次, note and table. The range starts inside one paragraph and
    // stops inside the next, so 前 and 段 are left to join in the source.
    ASSERT_EQ(qtest::InSequence([&] {
                  return MoveStoryText(source, {1, 7}, target, 1);
              }),
              kSuccess);
    EXPECT_EQ(t->Text(source), "前段\r");
    InterfacePtr<ITableList> left(source, IID_ITABLELIST);
    EXPECT_EQ(left->GetModelCount(), 0);
    EXPECT_EQ(t->Text(target), "彼\x16后\r次\x04\x16此\r" + sourceThreads);
    // The note of the moved text belongs to the story now holding it.
    auto model = t->Model(target);
    int32 ownNotes = 0;
    // Starts at 1 because thread 0 is the story's own text. Cell threads, and the note inside the
    // first table, are owned by tables, so just the note from the body text counts as the target's
    // own.
    for (int32 p = 1; p < model->GetThreadCount(); ++p) {
        EXPECT_NE(model->GetThread(p).owner, source.GetUID());
        ownNotes += model->GetThread(p).owner == target.GetUID() ? 1 : 0;
    }
    EXPECT_EQ(ownNotes, 1);
    InterfacePtr<ITableList> tables(target, IID_ITABLELIST);
    ASSERT_EQ(tables->GetModelCount(), 2);
    // The same UIDs as before the move, in the order of their marks in the text: a copy would have
    // new ones.
    EXPECT_EQ(tables->GetNthModelUID(0), table.GetUID());
    EXPECT_EQ(tables->GetNthModelUID(1), second.GetUID());
    EXPECT_EQ(InterfacePtr<ITableModel>(second, IID_ITABLEMODEL)->GetStoryUID(), target.GetUID());
    EXPECT_EQ(CharStyleAt(target, Cell(target, table.GetUID(), {0, 1}).start), em);
    const TextRange cell = Cell(target, second.GetUID(), {1, 1});
    EXPECT_EQ(t->Model(target)->CopyText(cell.start, cell.Length()).ToUTF8(), "庚\r");
    // The moved text's last, unfinished paragraph joins the one it lands in.
    InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
        t->Model(target)->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    // Index 7 is 此, pushed from 1 by the six moved units. Its paragraph now begins with the moved
    // 次, yet keeps the target's style and not the one 次 had in the source.
    EXPECT_EQ(paras->GetStyleUID(7), lead);
    EXPECT_NE(paras->GetStyleUID(2), body);

    for (const auto& entry : app->Processor().UndoSteps(db).back().before) {
        // An entry with a delta records a change instead of an object image, so it may name these
        // objects; the check is on the remaining entries.
        if (entry.delta) continue;
        for (UID big : {source.GetUID(), table.GetUID(), second.GetUID(),
                        t->Model(source)->GetStrandUID(kCharAttrStrandBoss),
                        t->Model(source)->GetStrandUID(kParaAttrStrandBoss)})
            EXPECT_NE(entry.second.uid, big);
    }

    std::string after;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
    // The helper leaves the document redone, so one more undo must give the starting bytes again.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

// Moved tables take their place among the target's own tables and threads,
// before or after them, and undo and redo give the same documents back.
TEST_F(TextClippingTest, MovedTablesStandInOrderAmongTheTargetsTables) {
    // The target reads 彼, 此, table, \r. Position 1 puts the moved table ahead of the target's own,
    // position 3 directly after it.
    for (const int32 at : {1, 3}) {
        SCOPED_TRACE(at);
        const UIDRef target = t->Story("彼此");
        const UIDRef own = t->Table(target, 2, 2, 1); // "彼此<table>"
        t->CellText(own, 1, 0, "辛");
        const std::string before = Saved();
        ASSERT_EQ(qtest::InSequence([&] {
                      return MoveStoryText(source, {1, 2}, target, at);
                  }),
                  kSuccess);
        InterfacePtr<ITableList> tables(target, IID_ITABLELIST);
        ASSERT_EQ(tables->GetModelCount(), 2);
        EXPECT_EQ(tables->GetNthModelUID(at == 1 ? 0 : 1), table.GetUID());
        EXPECT_EQ(tables->GetNthModelUID(at == 1 ? 1 : 0), own.GetUID());
        const TextRange moved = Cell(target, table.GetUID(), {0, 2});
        EXPECT_EQ(t->Model(target)->CopyText(moved.start, moved.Length()).ToUTF8(), "丙\x04\r");
        const TextRange kept = Cell(target, own.GetUID(), {1, 0});
        EXPECT_EQ(t->Model(target)->CopyText(kept.start, kept.Length()).ToUTF8(), "辛\r");
        std::string after;
        ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
        // Hands the table back to the source, which the next round needs in order to move it
        // again. The target of this round stays in the document, so before is taken anew each
        // time.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

TEST_F(TextClippingTest, APasteRefusesATableWhoseThreadsDoNotAddUp) {
    TextClipping clip;
    ASSERT_EQ(CopyText(t->Model(source), {1, 2}, clip), kSuccess);
    ASSERT_EQ(clip.anchored.size(), 1u);
    // spans holds one length per thread. The fixture's table gives 6 cells and 1 note, so 7 spans.
    const AnchoredClipping whole = clip.anchored.front();
    // One thread per cell (the merged area is one cell), then the note's.
    ASSERT_EQ(whole.spans.size(), whole.cells.size() + 1);
    const UIDRef target = t->Story("彼");
    const std::string before = Saved();
    // As copied, it pastes.
    ASSERT_EQ(qtest::InSequence([&] { return PasteText(t->Model(target), 0, clip); }), kSuccess);
    // Undone so that the refused pastes below start from, and are compared with, the same bytes.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    ASSERT_EQ(Saved(), before);

    // Each case breaks one agreement between the parts of the clipping: span lengths against the
    // text, thread ends, thread count, item positions, or the length of the character runs. Some
    // keep the total length right on purpose, so comparing sums alone would let them through.
    const struct {
        const char* fault;
        std::function<void(AnchoredClipping&)> damage;
    } cases[] = {
        {"spans short of the text", [](AnchoredClipping& a) { a.spans.back() -= 1; }},
        {"spans past the text", [](AnchoredClipping& a) { a.spans.front() += 1; }},
        {"a thread without its end",
         [](AnchoredClipping& a) {
             // The sum is unchanged, but the border between the first two cells moves by one: 甲\r
             // and 乙\r, 2 and 2 units, turn into 3 and 1, and the first thread no longer ends in
             // \r.
             a.spans[0] += 1;
             a.spans[1] -= 1;
         }},
        {"the note's thread missing",
         [](AnchoredClipping& a) {
             // The last cell takes over the note's units, so the sum still fits and the text still
             // ends in \r. But 6 spans now stand for 6 cells and a note.
             a.spans[a.spans.size() - 2] += a.spans.back();
             a.spans.pop_back();
         }},
        {"a spare thread",
         [](AnchoredClipping& a) {
             // Splits the last unit off into a thread of its own: the sum stays the same while the
             // count goes from 7 to 8.
             a.spans.back() -= 1;
             a.spans.push_back(1);
         }},
        {"an item where no item stands",
         [](AnchoredClipping& a) {
             // Unit 0 is the letter 甲, not the mark of an item.
             a.inlines.push_back({0, nullptr, kInvalidUID});
         }},
        {"runs short of the text", [](AnchoredClipping& a) { a.threads.chars.Erase(0, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh copy for each case, so that one fault can't hide behind an earlier one.
        TextClipping bad = clip;
        c.damage(bad.anchored.front());
        EXPECT_EQ(qtest::InSequence([&] { return PasteText(t->Model(target), 0, bad); }),
                  kInvalidParameterError);
        // The error code is not enough: the saved bytes show that the refused paste left nothing
        // behind.
        EXPECT_EQ(Saved(), before);
    }
}

} // namespace
