// Removing empty frames, fitting the frames of overset stories, and fitting a
// frame to its lines while they keep their breaks.

#include "items/EmptyAndOversetFrames.h"
#include "FrameToolFixture.h"
#include "frame/document/ItemGeometry.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IComposedLineStrand.h"
#include "items/FrameServices.h"

namespace {

using qtest::InSequence;

class EmptyAndOversetFramesTest : public qtest::FrameToolFixture {
protected:
    int32 Remove() { return RunTool(RemoveEmptyFrames, "Remove Empty Frames"); }
    bool Exists(const UIDRef& item) const { return db->IsValidUID(item.GetUID()); }
    InterfacePtr<IComposedLineStrand> Lines(const UIDRef& story) {
        // The query hands back a general interface pointer, hence the cast to the strand's own
        // type.
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
};

TEST_F(EmptyAndOversetFramesTest, TrailingEmptyFramesOfAThreadGo) {
    const UIDRef story = t->Story(std::string(30, 'a')); // fills one and a half frames
    const auto frames = t->Frames(story, 3, 60, 30);
    // One frame of the thread is selected, yet the frame removed is the third: the selection only
    // leads to the story.
    b->Select({frames[0]});
    ASSERT_EQ(Remove(), kSuccess);
    EXPECT_TRUE(Exists(frames[0]));
    EXPECT_TRUE(Exists(frames[1]));
    EXPECT_FALSE(Exists(frames[2]));
    EXPECT_EQ(FrameCount(story), 2);
    // The story's text ends in its own paragraph return, which is not part of the string passed
    // in.
    EXPECT_EQ(t->Text(story), std::string(30, 'a') + "\r");
}

TEST_F(EmptyAndOversetFramesTest, EveryFrameOfAnEmptyStoryGoesWithTheStory) {
    const UIDRef story = t->Story("");
    const auto frames = t->Frames(story, 2, 60, 30);
    const UIDRef kept = t->Frame(t->Story("kept"), PMRect(0, 300, 60, 330));
    b->Select({frames[1]});
    ASSERT_EQ(Remove(), kSuccess);
    EXPECT_FALSE(Exists(frames[0]));
    EXPECT_FALSE(Exists(frames[1]));
    // With its last frame gone the empty story must go too, leaving only the kept one to be
    // counted.
    EXPECT_FALSE(db->IsValidUID(story.GetUID()));
    EXPECT_TRUE(Exists(kept));
    EXPECT_EQ(StoryCount(), 1);
}

TEST_F(EmptyAndOversetFramesTest, ATextCursorIsEnough) {
    const UIDRef story = t->Story("short");
    const auto frames = t->Frames(story, 2, 60, 30);
    // Clears the item selection, so that the text cursor is the only thing pointing to the story.
    b->Select({});
    InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
    text->SelectCaret(story.GetUID(), 2);
    ASSERT_EQ(Remove(), kSuccess);
    EXPECT_TRUE(Exists(frames[0]));
    EXPECT_FALSE(Exists(frames[1]));
}

// A frame too small for its first line shows nothing, yet its story has text
// to show there: it is not empty, whether alone or in front of other frames.
TEST_F(EmptyAndOversetFramesTest, AFrameTooSmallForItsTextIsNotEmpty) {
    // A height of 5 is less than one line of 14.4, so no line fits.
    const UIDRef alone = t->Frame(t->Story("keep me"), PMRect(0, 0, 60, 5));
    const UIDRef story = t->Story(std::string(30, 'a'));
    const UIDRef small = t->Frame(story, PMRect(0, 100, 60, 105));
    const UIDRef after = t->Frame(story, PMRect(0, 200, 60, 230));
    // Confirms the starting point: nothing is shown in either frame, so shown text alone cannot
    // decide what is empty.
    ASSERT_EQ(Shown(alone), "");
    ASSERT_EQ(Shown(small), "");
    const std::string before = Saved();
    for (const UIDRef& selected : {alone, small}) {
        b->Select({selected});
        EXPECT_NE(Remove(), kSuccess); // nothing to delete is no success
        EXPECT_EQ(Saved(), before);
    }
    EXPECT_EQ(TextOf(alone), "keep me\r");
    EXPECT_TRUE(Exists(after));
}

TEST_F(EmptyAndOversetFramesTest, FailuresDeleteNothing) {
    const UIDRef story = t->Story("");
    const auto frames = t->Frames(story, 2, 60, 30);
    const UIDRef image = b->GraphicFrame(PMRect(0, 300, 50, 350), PMRect(0, 300, 50, 350));
    // One snapshot serves the failing runs below, as none of them may change the document.
    const std::string before = Saved();
    b->Select({});
    EXPECT_EQ(Remove(), kFailure); // nothing selected
    // The empty frame could go by itself, but the item without a story makes the whole run fail.
    b->Select({frames[0], image});
    EXPECT_EQ(Remove(), kFailure); // an item without a story
    b->Select({frames[0]});
    CancelNextProgressAt(1);
    EXPECT_EQ(Remove(), kFailure);
    EXPECT_EQ(Saved(), before);
    // Kept for last, because the document is no longer in front afterwards. The tool is called
    // directly here, without RunTool.
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(RemoveEmptyFrames(), kFailure);
}

TEST_F(EmptyAndOversetFramesTest, NothingEmptyStillRunsTheDeleteAndReportsIt) {
    const UIDRef full = t->Frame(t->Story("full"), PMRect(0, 0, 60, 30));
    b->Select({full});
    const std::string before = Saved();
    // The host's delete refuses an empty list; the tool passes its answer on.
    EXPECT_NE(Remove(), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(EmptyAndOversetFramesTest, FitOverflowGrowsTheLastFrameOfOversetStories) {
    const UIDRef over = t->Story(std::string(45, 'a')); // five lines in frames of two
    const auto frames = t->Frames(over, 2, 60, 30);
    const UIDRef fits = t->Frame(t->Story("fits"), PMRect(0, 300, 60, 330));
    ASSERT_TRUE(Lines(over)->IsOverset());
    ASSERT_EQ(RunTool(FitOverflowFrames, "fit overflow"), kSuccess);
    EXPECT_FALSE(Lines(over)->IsOverset());
    // Of the five lines the first frame keeps two, so the last has to hold three: 3 × 14.4 = 43.2.
    EXPECT_NEAR(GetItemBounds(frames[1], 0).Height(), 3 * 14.4, 1e-9);
    EXPECT_DOUBLE_EQ(GetItemBounds(frames[0], 0).Height(), 30);
    EXPECT_DOUBLE_EQ(GetItemBounds(fits, 0).Height(), 30);

    // Nothing overset: nothing changes.
    const std::string before = Saved();
    // Having nothing to fit counts as success, unlike having nothing to remove.
    EXPECT_EQ(RunTool(FitOverflowFrames, "fit overflow"), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(EmptyAndOversetFramesTest, BreakLinesAtLineEndsFitsTheWidthAndKeepsTheText) {
    // One paragraph in three lines: "aaaa bbbb " / "cc dddddd " / "ee".
    const UIDRef story = t->Story("aaaa bbbb cc dddddd ee");
    const UIDRef frame = t->Frame(story, PMRect(0, 0, 62, 100));
    // Each value is the text position just after a line: 10, then 10 + 10 = 20, then 20 + 3 = 23.
    // The last line counts "ee" and the closing return.
    EXPECT_EQ(CollectLineEnds(frame), (K2Vector<int32>{10, 20, 23}));
    const std::string text = t->Text(story);
    ASSERT_EQ(RunTool([&] { return BreakLinesAtLineEnds(frame); }, "Fit TextFrame Width"),
              kSuccess);
    // Whatever holds the breaks during the fitting, no extra character may remain in the text.
    EXPECT_EQ(t->Text(story), text);
    // At 60 wide the longest line fits exactly, so the narrower frame must not wrap the text anew.
    EXPECT_EQ(CollectLineEnds(frame), (K2Vector<int32>{10, 20, 23}));
    const PMRect fitted = GetItemBounds(frame, 0);
    EXPECT_NEAR(fitted.Width(), 60, 1e-9);        // the longest line, its space included
    EXPECT_NEAR(fitted.Height(), 3 * 14.4, 1e-9); // three lines
}

TEST_F(EmptyAndOversetFramesTest, BreakLinesAtLineEndsWithParagraphsOnlyStillFits) {
    const UIDRef story = t->Story("ab\rabcd\rabc");
    const UIDRef frame = t->Frame(story, PMRect(0, 0, 100, 100));
    ASSERT_EQ(InSequence([&] { return BreakLinesAtLineEnds(frame); }), kSuccess);
    EXPECT_EQ(t->Text(story), "ab\rabcd\rabc\r");
    // The longest paragraph, "abcd", sets the width: 4 × 6 = 24.
    EXPECT_NEAR(GetItemBounds(frame, 0).Width(), 24, 1e-9);

    const UIDRef rect = b->Rect(PMRect(200, 0, 300, 100));
    const std::string before = Saved();
    // An item without text is passed over with success and gives no line ends.
    EXPECT_EQ(InSequence([&] { return BreakLinesAtLineEnds(rect); }), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(CollectLineEnds(rect).empty());
}

TEST_F(EmptyAndOversetFramesTest, BreakLinesOnALockedFrameFailsAndRollsBack) {
    const UIDRef story = t->Story("aaaa bbbb cc dddddd ee");
    const UIDRef frame = t->Frame(story, PMRect(0, 0, 62, 100));
    // Locked before the snapshot, so the lock itself belongs to the state the rollback has to
    // restore.
    b->Lock(frame);
    const std::string before = Saved();
    EXPECT_EQ(RunTool([&] { return BreakLinesAtLineEnds(frame); }, "Fit TextFrame Width"),
              kFailure);
    EXPECT_EQ(Saved(), before);
}

} // namespace
