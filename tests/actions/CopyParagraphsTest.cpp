// The copy tool: a frame per paragraph or per non-empty cell, stacked one
// unit apart in the middle of the view, fitted and selected; any failure
// (a failed paste included) leaves the document exactly as it was.

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "frame/paragraphs/CopyParagraphsToNewFrames.h"
#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/editing/TextOps.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

namespace {

class CopyParagraphsTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story();
        t->Frame(story, PMRect(50, 50, 350, 400));
    }
    void SelectText(int32 start, int32 end) {
        InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(text->Select(story.GetUID(), {start, end}));
    }
    void SelectCells(const UIDRef& table, const GridArea& area) {
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        ASSERT_TRUE(cells->Select(table.GetUID(), area));
    }
    UIDList Selected() { return GetSelectedItems(IID_ILAYOUTSELECTION); }
    // The text of a new frame's story, without the story's final return.
    std::string FrameText(UID frame) {
        const UIDRef s = GetFrameStory(UIDRef(db, frame), nullptr, nullptr);
        const std::string all = t->Text(s);
        return all.substr(0, all.size() - 1);
    }
    int32 Copy() {
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                result = CopyParagraphsToNewFrames();
                return result;
            },
            PMString("copy"));
        return result;
    }
    UIDRef story;
};

TEST_F(CopyParagraphsTest, OneFramePerParagraphEmptyOnesKeepTheirOffset) {
    t->Append(story, "first line\r\rthird");
    SelectText(0, 17);
    ASSERT_EQ(Copy(), 0);

    const UIDList frames = Selected();
    ASSERT_EQ(frames.Length(), 2);
    EXPECT_EQ(FrameText(frames[0]), "first line"); // no paragraph end copied
    EXPECT_EQ(FrameText(frames[1]), "third");
    const PMRect a = GetItemBounds(UIDRef(db, frames[0]), 0);
    const PMRect b2 = GetItemBounds(UIDRef(db, frames[1]), 0);
    EXPECT_NEAR(b2.Left() - a.Left(), 2, 1e-9); // the empty paragraph's slot is skipped
    EXPECT_NEAR(b2.Top() - a.Top(), 2, 1e-9);
    // Centred on the view (612 × 792 at the origin) at offset 0, as wide as
    // the source's first line.
    const PMRect line = GetLineBoundsAt(t->Model(story), 0);
    EXPECT_GT(line.Width(), 0);
    EXPECT_NEAR(a.Width(), line.Width(), 1e-9);
    EXPECT_NEAR(a.GetCenter().X(), 306, 1e-9);
    EXPECT_GT(a.Height(), 0);
    // The source's layer, fitted to their text, and the only selection left.
    EXPECT_EQ(GetSpreadLayerOfItem(UIDRef(db, frames[0])).GetUID(), b->SpreadLayer().GetUID());
    EXPECT_EQ(GetSelectedTextRange(nullptr).Length(), 0);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name, PMString("copy"));
}

// Copies hold the paragraphs' tables and footnotes, start as wide as the
// column they came from (not as the glyphs of its first line), and the first
// of several copies is the selection's key object.
TEST_F(CopyParagraphsTest, CopiesKeepTablesNotesAndTheColumnMeasure) {
    t->Append(story, "ab\rcd");
    const UIDRef table = t->Table(story, 1, 1, 2, 0, 0, 20, 40);
    t->CellText(table, 0, 1, "cell");
    ASSERT_EQ(
        qtest::InSequence([&] { return qhost::text::InsertFootnote(story, 5, qtest::W("note")); }),
        kSuccess);
    const std::string source = t->Text(story);
    const std::string before = Saved();
    SelectText(0, 8);
    ASSERT_EQ(Copy(), 0);
    const std::string after = Saved();

    const UIDList frames = Selected();
    ASSERT_EQ(frames.Length(), 2);
    auto storyText = [&](UID frame) {
        return t->Text(GetFrameStory(UIDRef(db, frame), nullptr, nullptr));
    };
    EXPECT_EQ(storyText(frames[0]), "a\x16"
                                    "b\r\rcell\r");
    EXPECT_EQ(storyText(frames[1]), "c\x04"
                                    "d\rnote\r");
    InterfacePtr<ITableList> tables(GetFrameStory(UIDRef(db, frames[0]), nullptr, nullptr),
                                    IID_ITABLELIST);
    ASSERT_EQ(tables->GetModelCount(), 1);
    EXPECT_NE(tables->GetNthModelUID(0), table.GetUID());
    EXPECT_EQ(t->Text(story), source);
    for (UID frame : frames)
        EXPECT_NEAR(GetItemBounds(UIDRef(db, frame), 0).Width(), 300, 1e-9);
    InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION);
    EXPECT_EQ(layout->GetKeyItem().GetUID(), frames[0]);
    // One undo takes the copies, their tables and notes away; redo brings them back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);

    // One copy: no key object is set.
    SelectText(0, 3);
    ASSERT_EQ(Copy(), 0);
    EXPECT_EQ(Selected().Length(), 1);
    EXPECT_FALSE(layout->GetKeyItem().GetUID().IsValid());
}

// A paragraph holding an anchored note frame: its copy anchors a note frame
// of its own, the same size and with the same text, and one undo gives the
// document back byte for byte.
TEST_F(CopyParagraphsTest, CopiesAnchorItemsOfTheirOwn) {
    t->Append(story, "ab\xEF\xBF\xBC"
                     "c");
    const UIDRef note = t->Frame(t->Story("旁注"), PMRect(400, 600, 460, 630));
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::AnchorItem(story, 2, note); }), kSuccess);
    const std::string before = Saved();
    SelectText(0, 4);
    ASSERT_EQ(Copy(), 0);
    const UIDList frames = Selected();
    ASSERT_EQ(frames.Length(), 1);
    const UIDRef copyStory = GetFrameStory(UIDRef(db, frames[0]), nullptr, nullptr);
    EXPECT_EQ(t->Text(copyStory), "ab\xEF\xBF\xBC"
                                  "c\r");
    auto model = t->Model(copyStory);
    const UIDRef copy = qhost::text::AnchoredItemOf(db, qhost::text::AnchoredInlineAt(model, 2));
    ASSERT_TRUE(copy.IsValid());
    EXPECT_NE(copy.GetUID(), note.GetUID());
    EXPECT_EQ(GetPasteboardBounds(copy).Width(), 60);
    EXPECT_EQ(GetPasteboardBounds(copy).Height(), 30);
    EXPECT_EQ(t->Text(GetFrameStory(copy, nullptr, nullptr)), "旁注\r");
    EXPECT_EQ(qhost::text::AnchoredItemOf(db, qhost::text::AnchoredInlineAt(t->Model(story), 2)),
              note); // the source keeps its own
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(CopyParagraphsTest, OneFramePerNonEmptyCell) {
    t->Append(story, "before");
    const UIDRef table = t->Table(story, 0, 2, 2);
    t->CellText(table, 0, 0, "a");
    t->CellText(table, 0, 1, "b");
    t->CellText(table, 1, 1, "d"); // (1, 0) stays empty
    SelectCells(table, {0, 0, 2, 2});
    ASSERT_EQ(Copy(), 0);

    const UIDList frames = Selected();
    ASSERT_EQ(frames.Length(), 3);
    std::vector<PMReal> lefts;
    for (int32 i = 0; i < 3; ++i)
        lefts.push_back(GetItemBounds(UIDRef(db, frames[i]), 0).Left());
    EXPECT_EQ(FrameText(frames[0]), "a");
    EXPECT_EQ(FrameText(frames[1]), "b");
    EXPECT_EQ(FrameText(frames[2]), "d");
    EXPECT_NEAR(lefts[1] - lefts[0], 1, 1e-9); // empty cells use no offset
    EXPECT_NEAR(lefts[2] - lefts[0], 2, 1e-9);
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    EXPECT_FALSE(cells->HasSelection());
}

TEST_F(CopyParagraphsTest, NothingToCopyAndRefusals) {
    t->Append(story, "text");
    const UIDRef table = t->Table(story, 0, 1, 2);
    const std::string before = Saved();
    const auto steps = b->UndoCount();

    // Empty cells only: nothing made, result 0, the selection cleared.
    SelectCells(table, {0, 0, 1, 2});
    ASSERT_EQ(Copy(), 0);
    EXPECT_TRUE(Selected().IsEmpty());
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    EXPECT_FALSE(cells->HasSelection());

    // A caret and no table selection: the cell pass fails.
    InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
    ASSERT_TRUE(text->SelectCaret(story.GetUID(), 2));
    EXPECT_EQ(Copy(), 1);

    // No spread under the view's centre: nothing is made.
    SelectText(1, 5);
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    view->ShowPasteboardRect(PMRect(-20000, -20000, -19000, -19000));
    EXPECT_EQ(Copy(), 1);

    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(b->UndoCount(), steps + 1); // the empty "copy" step only
}

TEST_F(CopyParagraphsTest, AFailedPasteRollsEverythingBack) {
    t->Append(story, "one\rtwo\rthree");
    SelectText(0, 13);
    const std::string before = Saved();
    const auto steps = b->UndoCount();
    // The host's paste refusing the third paragraph, or reporting success
    // without pasting: frames made before it go as well.
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        int32 pastes = 0;
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                result = CopyParagraphsToNewFrames(
                    [&](ITextModel* model, int32 at, const TextScrap& scrap) {
                        if (++pastes < 3) {
                            PasteTextScrapCmd paste;
                            paste.SetData(::GetUIDRef(model), at, scrap);
                            return CmdUtils::ProcessCommand(&paste);
                        }
                        return silent ? kSuccess : kFailure;
                    });
                return result;
            },
            PMString("copy"));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(pastes, 3);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(b->UndoCount(), steps);
    }
}

} // namespace
