// Linking, splitting and breaking threads of stories that anchor tables and
// footnotes, through the menu actions: each table and note goes with the
// text that anchors it, none is lost or doubled, and one undo gives the
// document back exactly.

#include "frame/actions/ActionIDs.h"
#include "host/model/ModelIDs.h"
#include "host/session/ActionManager.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

namespace {

using qtest::W;

class AnchoredTextThreadsTest : public qtest::TextFixture {
protected:
    UIDRef StoryOf(const UIDRef& frameItem) const {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frameItem), IID_ITEXTFRAMECOLUMN);
        return column ? column->GetTextModelRef() : UIDRef();
    }
    std::string TextOf(const UIDRef& frameItem) const { return t->Text(StoryOf(frameItem)); }
    int32 TablesOf(const UIDRef& frameItem) const {
        InterfacePtr<ITableList> tables(StoryOf(frameItem), IID_ITABLELIST);
        return tables ? tables->GetModelCount() : -1;
    }
    void Footnote(const UIDRef& story, int32 at, const char* text) {
        ASSERT_EQ(
            qtest::InSequence([&] { return qhost::text::InsertFootnote(story, at, W(text)); }),
            kSuccess);
    }
    // Runs the menu action as one step and checks that undo and redo are exact.
    void Perform(ActionID action) {
        const std::string before = Saved();
        const auto steps = app->Processor().UndoSteps(db).size();
        ASSERT_EQ(qhost::PerformAction(action), kSuccess);
        ASSERT_EQ(app->Processor().UndoSteps(db).size(), steps + 1) << "the action failed";
        const std::string after = Saved();
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), after);
        EXPECT_EQ(RoundTrip(), after);
    }
    // "one" | a table of two cells (rows grown to 18.4) | "tw", a note, "o": one frame each.
    std::vector<UIDRef> ThreadWithTableAndNote() {
        story = t->Story("one\r\rtwo");
        const UIDRef table = t->Table(story, 4, 1, 2, 0, 0, 10, 25);
        t->CellText(table, 0, 0, "c1");
        t->CellText(table, 0, 1, "c2");
        Footnote(story, 8, "note");
        return t->Frames(story, 3, 60, 20); // one line, or the table, each
    }
    UIDRef story;
};

TEST_F(AnchoredTextThreadsTest, SplitGivesEachFrameItsTableAndNote) {
    const auto frames = ThreadWithTableAndNote();
    ASSERT_EQ(t->Text(story), "one\r\x16\rtw\x04o\r"
                              "c1\rc2\rnote\r");
    b->Select({frames[1]});
    Perform(kSplitTextFramesActionID);
    EXPECT_EQ(TextOf(frames[0]), "one\r");
    EXPECT_EQ(TextOf(frames[1]), "\x16\rc1\rc2\r");
    EXPECT_EQ(TextOf(frames[2]), "tw\x04o\rnote\r");
    EXPECT_EQ(TablesOf(frames[0]), 0);
    EXPECT_EQ(TablesOf(frames[1]), 1);
}

TEST_F(AnchoredTextThreadsTest, BreakMovesTheNoteWithTheTextAfterTheCut) {
    const auto frames = ThreadWithTableAndNote();
    b->Select({frames[2]});
    Perform(kBreakTextFramesActionID);
    EXPECT_EQ(TextOf(frames[0]), "one\r\x16\rc1\rc2\r");
    EXPECT_EQ(StoryOf(frames[1]), StoryOf(frames[0]));
    EXPECT_EQ(TextOf(frames[2]), "tw\x04o\rnote\r");
}

TEST_F(AnchoredTextThreadsTest, LinkJoinsStoriesWithTheirTablesAndNotes) {
    const UIDRef first = t->Story("alpha");
    Footnote(first, 2, "n1");
    const UIDRef second = t->Story("beta");
    const UIDRef table = t->Table(second, 1, 1, 2, 0, 0, 10, 25);
    t->CellText(table, 0, 0, "c1");
    Footnote(second, 0, "n2");
    const UIDRef a = t->Frame(first, PMRect(0, 0, 120, 100));
    const UIDRef c = t->Frame(second, PMRect(0, 200, 120, 300));
    b->Select({a, c});
    Perform(kLinkTextFramesActionID);
    EXPECT_EQ(StoryOf(c), StoryOf(a));
    EXPECT_EQ(TextOf(a), "al\x04pha\r\x04"
                         "b\x16"
                         "eta\r"
                         "n1\rn2\rc1\r\r");
    EXPECT_EQ(TablesOf(a), 1);
    InterfacePtr<ITableAnchor> anchor(
        db, InterfacePtr<ITableList>(StoryOf(a), IID_ITABLELIST)->GetNthModelUID(0),
        IID_ITABLEANCHOR);
    EXPECT_EQ(anchor->GetAnchorTextIndex(), 9);
}

// A frame anchored in the text of the second frame: after the split that
// text's new story anchors the frame (once), and the first story none.
TEST_F(AnchoredTextThreadsTest, SplitTakesAnAnchoredFrameWithItsText) {
    story = t->Story("一二\r三\xEF\xBF\xBC四");
    const auto frames = t->Frames(story, 2, 60, 20);
    const UIDRef note = t->Frame(t->Story("注"), PMRect(400, 600, 410, 610));
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::AnchorItem(story, 4, note); }), kSuccess);
    b->Select({frames[1]});
    Perform(kSplitTextFramesActionID);
    EXPECT_EQ(TextOf(frames[0]), "一二\r");
    EXPECT_EQ(TextOf(frames[1]), "三\xEF\xBF\xBC四\r");
    const UIDRef moved = qhost::text::AnchoredItemOf(
        db, qhost::text::AnchoredInlineAt(t->Model(StoryOf(frames[1])), 1));
    ASSERT_TRUE(moved.IsValid());
    EXPECT_EQ(TextOf(moved), "注\r");
    int32 wrappers = 0;
    for (uint32 uid = 1; uid < 100000; ++uid)
        if (db->IsValidUID(UID(uid)) && db->GetClass(UID(uid)) == kInlineBoss) ++wrappers;
    EXPECT_EQ(wrappers, 1);
}

} // namespace
