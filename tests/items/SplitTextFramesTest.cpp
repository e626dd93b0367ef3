// Splitting and breaking threads: each frame keeps the text it showed, the
// paragraph return at the cut is taken out of the former story (not its final
// paragraph end), and failures roll the whole tool back.

#include "items/SplitTextFrames.h"
#include "FrameToolFixture.h"
#include "host/text/story/IAttributeStrand.h"
#include "items/FrameServices.h"

namespace {

// Cuts threads with SplitTextFrames and BreakTextFrames and checks which text and which frames
// every resulting story has. Split takes the whole thread apart, whichever of its frames is
// selected; Break cuts once, before the first selected item. ThreeFrameThread builds the usual
// thread and leaves its story in a member, because the first frame goes on using that story after
// a cut. JoinedStories then puts the pieces together again, so lost or doubled text shows at once.
class SplitTextFramesTest : public qtest::FrameToolFixture {
protected:
    // Three frames of one line each; every frame shows one paragraph.
    std::vector<UIDRef> ThreeFrameThread(const std::string& text) {
        // Paragraphs should have at most ten letters: a longer one wraps into the next frame, and
        // the frames no longer match the paragraphs.
        story = t->Story(text);
        return t->Frames(story, 3, 60, 15);
    }
    int32 Split() { return RunTool(SplitTextFrames, "Split TextFrames"); }
    int32 Break() { return RunTool(BreakTextFrames, "Break TextFrames"); }
    // The story before the cut, set by ThreeFrameThread or by the test itself. It is empty until
    // then.
    UIDRef story;
};

TEST_F(SplitTextFramesTest, SplitGivesEveryFrameTheTextItShowed) {
    const std::string text = "first para\rsecond one\rthird\r";
    // Passed without the last return, which the story adds by itself.
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    ASSERT_EQ(t->Text(story), text);
    // Taken before the split, while the frames still share one story, as the measure for what each
    // must own afterwards.
    std::vector<std::string> shown;
    for (const UIDRef& f : frames)
        shown.push_back(Shown(f));
    EXPECT_EQ(shown, (std::vector<std::string>{"first para\r", "second one\r", "third\r"}));

    // Selecting the middle frame alone is enough: the frames before and after it are separated as
    // well.
    b->Select({frames[1]});
    ASSERT_EQ(Split(), kSuccess);
    EXPECT_EQ(StoryOf(frames[0]), story); // the first frame keeps the former story
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(FrameCount(StoryOf(frames[i])), 1);
        EXPECT_EQ(TextOf(frames[i]), shown[i]);
    }
    EXPECT_EQ(JoinedStories(frames), text);
    EXPECT_EQ(StoryCount(), 3);
}

// Linking turns the final returns of "alpha" and "beta" into separators, and splitting makes them
// final returns again. Neither way adds an empty paragraph.
TEST_F(SplitTextFramesTest, LinkThenSplitGivesBackTheStories) {
    const UIDRef a = t->Frame(t->Story("alpha"), PMRect(0, 0, 60, 15));
    const UIDRef c = t->Frame(t->Story("gamma"), PMRect(0, 200, 60, 215));
    const UIDRef m = t->Frame(t->Story("beta"), PMRect(0, 100, 60, 115));
    b->Select({a, c, m});
    ASSERT_EQ(RunTool(LinkTextFrames, "Link TextFrames"), kSuccess);
    ASSERT_EQ(TextOf(a), "alpha\rbeta\rgamma\r");
    b->Select({m});
    ASSERT_EQ(Split(), kSuccess);
    EXPECT_EQ(TextOf(a), "alpha\r");
    EXPECT_EQ(TextOf(m), "beta\r");
    EXPECT_EQ(TextOf(c), "gamma\r");
    // The split stories must also come through saving and loading unchanged.
    EXPECT_EQ(RoundTrip(), Saved());
}

TEST_F(SplitTextFramesTest, TheExampleSessionsFramesLinkAndSplitBack) {
    // examples/frames.qvs: one-line frames made out of reading order.
    const UIDRef third = t->Frame(t->Story("第三段：各自成篇。"), PMRect(72, 400, 312, 420));
    const UIDRef first = t->Frame(t->Story("第一段：从上到下。"), PMRect(72, 100, 312, 120));
    const UIDRef second = t->Frame(t->Story("第二段：一框接一框。"), PMRect(72, 250, 312, 270));
    // Built in reading order before linking, while the three stories are still separate.
    const std::string joined = JoinedStories({first, second, third});
    b->Select({third, first, second});
    ASSERT_EQ(RunTool(LinkTextFrames, "Link TextFrames"), kSuccess);
    EXPECT_EQ(TextOf(first), joined);
    // These characters take three bytes each in UTF-8, so positions counted in bytes instead of
    // characters would cut the text in the wrong place.
    EXPECT_EQ(Shown(second), "第二段：一框接一框。\r");
    b->Select({second});
    ASSERT_EQ(Split(), kSuccess);
    EXPECT_EQ(TextOf(first), "第一段：从上到下。\r");
    EXPECT_EQ(TextOf(second), "第二段：一框接一框。\r");
    EXPECT_EQ(TextOf(third), "第三段：各自成篇。\r");
}

// There is no return at the cut to take out. The former story keeps its own final return after 20
// letters and the new one ends with another, so one return becomes two.
TEST_F(SplitTextFramesTest, ACutInsideAParagraphEndsItInTheFormerStory) {
    const std::string text(25, 'x');
    story = t->Story(text);
    const auto frames = t->Frames(story, 2, 60, 30); // 20 letters, then 5
    b->Select({frames[0]});
    ASSERT_EQ(Split(), kSuccess);
    EXPECT_EQ(TextOf(frames[0]), std::string(20, 'x') + "\r");
    EXPECT_EQ(TextOf(frames[1]), std::string(5, 'x') + "\r");
}

TEST_F(SplitTextFramesTest, KeepsAttributesOfTheMovedText) {
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    // "first para\r" takes positions 0 to 10, so 11 is the "s" of "second one". The size covers
    // only the start of that word.
    t->PointSize(story, 11, 14, 10);
    b->Select({frames[0]});
    ASSERT_EQ(Split(), kSuccess);
    InterfacePtr<ITextModel> moved(StoryOf(frames[1]), IID_ITEXTMODEL);
    auto chars = InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
        moved->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    // Position 11 of the former story is 0 in the moved one. So 1 was 12, inside the sized range,
    // and 4 was 15, beyond its end at 14: the value must neither vanish nor spread.
    const AttrValue* size = chars->GetLocalValue(1, kTextAttrPointSizeBoss);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(chars->GetLocalValue(4, kTextAttrPointSizeBoss), nullptr);
}

// A story with one frame and a rectangle both count as success with nothing to do. Only an empty
// selection is a failure, for Split and Break alike.
TEST_F(SplitTextFramesTest, NothingToSplitChangesNothing) {
    const UIDRef alone = t->Frame(t->Story("alone"), PMRect(0, 0, 60, 30));
    const UIDRef rect = b->Rect(PMRect(100, 100, 150, 150));
    const std::string before = Saved();
    b->Select({alone});
    EXPECT_EQ(Split(), kSuccess);
    EXPECT_EQ(Saved(), before);
    b->Select({rect});
    EXPECT_EQ(Split(), kSuccess);
    EXPECT_EQ(Saved(), before);
    b->Select({});
    EXPECT_EQ(Split(), kFailure);
    EXPECT_EQ(Break(), kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(SplitTextFramesTest, AnEmptyLastFrameFailsTheWholeSplit) {
    const auto frames = ThreeFrameThread("first para\rsecond one"); // the third frame shows nothing
    InterfacePtr<ITextFrameColumn> last(t->FrameObject(frames[2]), IID_ITEXTFRAMECOLUMN);
    // The case depends on this: with visible text in the third frame the split would succeed.
    ASSERT_EQ(last->TextSpan(), 0);
    const std::string before = Saved();
    b->Select({frames[0]});
    // The second frame has text and could be separated, but the empty third one fails the whole
    // run, so no partial split may remain.
    EXPECT_EQ(Split(), kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(SplitTextFramesTest, CancelRollsBackTheFramesAlreadyDetached) {
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    const std::string before = Saved();
    b->Select({frames[0]});
    // Set before Split, as it acts on the next progress. A single story at the end means that the
    // detached frames are back in the thread.
    CancelNextProgressAt(1);
    EXPECT_EQ(Split(), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(StoryCount(), 1);
}

TEST_F(SplitTextFramesTest, BreakMovesTheRestOfTheStoryAndDropsOnlyTheCutReturn) {
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    // If frames[0] counted, Break would fail, as it does for the first frame of a thread.
    b->Select({frames[1], frames[0]}); // only the first selected item counts
    ASSERT_EQ(Break(), kSuccess);
    // The former story ends with its own paragraph, not with an empty one, and
    // its final paragraph end is still there.
    EXPECT_EQ(TextOf(frames[0]), "first para\r");
    // The return between the two moved paragraphs stays. Only the one at the cut, after "first
    // para", is dealt with.
    EXPECT_EQ(TextOf(frames[1]), "second one\rthird\r");
    EXPECT_EQ(StoryOf(frames[2]), StoryOf(frames[1])); // the later frames follow
    EXPECT_EQ(Shown(frames[2]), "third\r");
    EXPECT_EQ(JoinedStories(frames), "first para\rsecond one\rthird\r");
}

// Nothing stands before the first frame, so a cut there would leave the former story without a
// frame.
TEST_F(SplitTextFramesTest, BreakOnTheFirstFrameFails) {
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    const std::string before = Saved();
    b->Select({frames[0]});
    EXPECT_EQ(Break(), kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(SplitTextFramesTest, ATableInTheMovedTextFailsRatherThanLosingIt) {
    const auto frames = ThreeFrameThread("first para\rsecond one\rthird");
    // Position 11 is the start of "second one", so the anchor lies in the text that Split has to
    // move.
    t->Table(story, 11, 1, 1);
    const std::string before = Saved();
    b->Select({frames[0]});
    // Accepts any result but success. RunTool rolls back on every non-zero one, which the
    // comparison below confirms.
    EXPECT_NE(Split(), kSuccess);
    EXPECT_EQ(Saved(), before);
}

} // namespace
