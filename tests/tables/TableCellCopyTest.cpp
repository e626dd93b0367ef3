// Cell-area copy and paste: an area holding a footnote, an anchored frame, a
// horizontally merged cell, a cell style and local formatting, pasted into
// the same table and into another one, each undone to the same saved bytes.

#include "TableFixture.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/table/TableCellScrap.h"
#include "host/text/table/TableOverrides.h"
#include "host/text/table/TextTableOps.h"

namespace {

using qtest::W;

// Sets up a source area, rows 1 and 2 of columns 0 and 1, that carries a footnote, an anchored
// frame, a style, a tint and a merged cell, beside a second story with its own 3 by 3 table. The
// tests copy that area or one cell of it into a scrap, paste it in an abortable sequence, and then
// compare texts, formatting and the counts of notes and frames. Saved bytes taken just before each
// paste are the measure both for undo and for refusals.
class TableCellCopyTest : public qtest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        shade = b->Style(StyleKind::kCell, "底纹");
        InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
        // A note after "r1c0", a frame anchored after "r1c1".
        int32 start = -1;
        // The span gives the cell's first text position; "r1c0" is four characters long, so start
        // + 4 is the end of its text.
        text->GetCellTextSpan({1, 0}, &start);
        ASSERT_EQ(qtest::InSequence(
                      [&] { return qhost::text::InsertFootnote(story, start + 4, W("注文")); }),
                  kSuccess);
        // Asked for again because the note put its own character into the story ahead of this
        // cell, which makes the earlier offset stale.
        text->GetCellTextSpan({1, 1}, &start);
        // These bytes are U+FFFC, the object replacement character. It has to be in the text
        // first, because the frame is then anchored at that same position.
        t->Insert(story, start + 4, "\xEF\xBF\xBC");
        const UIDRef box = b->Rect(PMRect(500, 500, 520, 520));
        ASSERT_EQ(qtest::InSequence([&] { return qhost::text::AnchorItem(story, start + 4, box); }),
                  kSuccess);
        // Cell areas are top, left, bottom, right with the ends left out, so this one is the
        // single cell (1, 1).
        SetCellOverrideCmd tint({1, 1, 2, 2}, kCellAttrFillTint, 30);
        tint.SetItemList(UIDList(table));
        // The three changes share one sequence, and the first error skips the rest. The merge
        // joins (2, 0) and (2, 1), so the copied area has a covered position at its lower right.
        ASSERT_EQ(qtest::InSequence([&] {
                      ErrorCode e = Cmds()->MergeCells({2, 0, 3, 2});
                      if (e == kSuccess)
                          e = qhost::text::ApplyCellStyle(table, {1, 0, 2, 1}, shade);
                      if (e == kSuccess) e = CmdUtils::ProcessCommand(&tint);
                      return e;
                  }),
                  kSuccess);
        other = t->Story("另文");
        t->Frame(other, PMRect(72, 700, 472, 800));
        otherTable = t->Table(other, 0, 3, 3);
    }
    // Counts over the whole story, so a note left behind in any cell shows up, not only one in the
    // pasted area.
    int32 Notes(const UIDRef& s) const {
        InterfacePtr<IStoryNotes> notes(s, IID_ISTORYNOTES);
        return static_cast<int32>(
            notes->ListFootnotes(TextRange(0, t->Model(s)->TotalLength())).size());
    }
    int32 Anchored(const UIDRef& s) const {
        InterfacePtr<IStoryNotes> notes(s, IID_ISTORYNOTES);
        return static_cast<int32>(
            notes->ListAnchoredItems(TextRange(0, t->Model(s)->TotalLength())).size());
    }
    // What a pasted area at (row, col) of `which` must hold: the copied
    // texts, the merge, the style and the formatting.
    void ExpectPasted(const UIDRef& which, const UIDRef& whichStory, int32 row, int32 col) {
        // The trailing \x04 is the footnote's mark in the cell text; losing it would mean the note
        // was not copied along.
        EXPECT_EQ(Cell(row, col, which), "r1c0\x04");
        EXPECT_EQ(Cell(row, col + 1, which), "r1c1\xEF\xBF\xBC");
        // The merged cell holds both source texts with a return between them, and the position it
        // covers reads as "^".
        EXPECT_EQ(Cell(row + 1, col, which), "r2c0\rr2c1");
        EXPECT_EQ(Cell(row + 1, col + 1, which), "^");
        auto m = Model(which);
        EXPECT_EQ(m->GetCell({row, col})->cellStyle, shade);
        InterfacePtr<ITableOverrides> overrides(which, IID_ITABLEOVERRIDES);
        EXPECT_EQ(overrides->GetCellOverrides({row, col + 1}).at(kCellAttrFillTint), 30);
        // The pasted frame is a new one: its wrapper is none of the source's.
        const auto pasted = Wrappers(whichStory);
        const auto source = Wrappers(story);
        ASSERT_FALSE(pasted.empty());
        // In the same story both lists are equal, so the new frame must be found exactly once; a
        // paste that reused the source's frame would list it twice. In another story it must not
        // be among the source's at all.
        EXPECT_EQ(std::count(source.begin(), source.end(), pasted.back()),
                  whichStory == story ? 1 : 0);
    }
    std::vector<UID> Wrappers(const UIDRef& s) const {
        InterfacePtr<IStoryNotes> notes(s, IID_ISTORYNOTES);
        std::vector<UID> out;
        for (const auto& r : notes->ListAnchoredItems(TextRange(0, t->Model(s)->TotalLength())))
            out.push_back(r.inlineItem);
        return out;
    }

    UID shade;
    UIDRef other, otherTable;
};

TEST_F(TableCellCopyTest, AnAreaPastesIntoTheSameTableAndUndoes) {
    auto scrap = Model()->Copy({1, 0, 3, 2});
    ASSERT_TRUE(scrap);
    // The span counts grid positions, two by two, while the cell count is 3 because the merged
    // cell counts once for its two positions.
    EXPECT_EQ(scrap->GetSpan(), (GridSpan{2, 2}));
    EXPECT_EQ(scrap->CountCells(), 3);
    const std::string before = Saved();
    const int32 notes = Notes(story), anchored = Anchored(story);
    // Pasting at (3, 1) fills rows 3 and 4 of columns 1 and 2, which just fits the 5 by 3 grid and
    // keeps clear of the source.
    ASSERT_TRUE(Model()->CanPaste({3, 1}, scrap->GetSpan()));
    ASSERT_EQ(InAbortableSequence([&] { return Model()->Paste({3, 1}, *scrap); }), kSuccess);
    ExpectPasted(table, story, 3, 1);
    EXPECT_EQ(Cell(3, 0), "r3c0"); // outside the area
    EXPECT_EQ(Notes(story), notes + 1);
    EXPECT_EQ(Anchored(story), anchored + 1);
    // The source is as it was.
    EXPECT_EQ(Cell(1, 0), "r1c0\x04");
    EXPECT_EQ(RoundTrip(), Saved());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableCellCopyTest, AnAreaPastesIntoAnotherTableAndUndoes) {
    auto scrap = Model()->Copy({1, 0, 3, 2});
    ASSERT_TRUE(scrap);
    t->CellText(otherTable, 0, 0, "旧");
    // Taken after the old text is in, so undo must give back that text and not an empty table.
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] {
                  return Model(otherTable)->Paste({0, 1}, *scrap);
              }),
              kSuccess);
    ExpectPasted(otherTable, other, 0, 1);
    EXPECT_EQ(Cell(0, 0, otherTable), "旧");
    EXPECT_EQ(Notes(other), 1);
    EXPECT_EQ(Anchored(other), 1);
    EXPECT_EQ(RoundTrip(), Saved());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableCellCopyTest, PastingOverFilledCellsDropsTheirNotesAndUndoBringsThemBack) {
    // The other table's cell holds a note of its own, which the paste replaces.
    InterfacePtr<ITableTextContainer> text(otherTable, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    text->GetCellTextSpan({1, 1}, &start);
    ASSERT_EQ(
        qtest::InSequence([&] { return qhost::text::InsertFootnote(other, start, W("旧注")); }),
        kSuccess);
    // Only the cell with the anchored frame is copied. It has no footnote, so the target story
    // must end with no note and one frame.
    auto scrap = Model()->Copy({1, 1, 2, 2});
    ASSERT_TRUE(scrap);
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] {
                  return Model(otherTable)->Paste({1, 1}, *scrap);
              }),
              kSuccess);
    EXPECT_EQ(Notes(other), 0);
    EXPECT_EQ(Anchored(other), 1);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Notes(other), 1);
}

TEST_F(TableCellCopyTest, AreasThatCutMergedCellsOrLeaveTheGridAreRefused) {
    // The area takes column 0 of row 2 only, while the merged cell there also reaches into column
    // 1.
    EXPECT_FALSE(Model()->CanCopy({2, 0, 3, 1})); // half the merged cell
    EXPECT_FALSE(Model()->Copy({2, 0, 3, 1}));
    // Rows 4 and 5 are asked for, and row 4 is the last.
    EXPECT_FALSE(Model()->CanCopy({4, 0, 6, 1}));
    auto scrap = Model()->Copy({1, 0, 3, 2});
    ASSERT_TRUE(scrap);
    const std::string before = Saved();
    struct Case {
        const char* name;
        CellAddress at;
        ErrorCode expected;
    } cases[] = {
        {"past the last row", {4, 0}, kTableOutsideGridError},
        {"past the last column", {0, 2}, kTableOutsideGridError},
        {"cutting the merged cell", {2, 1}, kTableMergeOverlapError},
    };
    // The scrap is two by two, so (4, 0) would need row 5, (0, 2) would need column 3, and (2, 1)
    // would take one half of the merged cell in row 2. The question and the paste itself must
    // agree, and the refusal must leave the bytes alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Model()->CanPaste(c.at, scrap->GetSpan()));
        EXPECT_EQ(InAbortableSequence([&] { return Model()->Paste(c.at, *scrap); }), c.expected);
        EXPECT_EQ(Saved(), before);
    }
}

} // namespace
