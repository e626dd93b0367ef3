// Linking text frames: reading order, one story per thread, the separating
// return, text kept whole, and every failure rolled back.

#include "items/LinkTextFrames.h"
#include "FrameToolFixture.h"
#include "items/FrameServices.h"

namespace {

// Builds small documents, selects frames, runs LinkTextFrames or LinkAllTextFrames and compares
// the stories, frame texts and saved document with expected values. FrameAt makes the usual
// one-line frame with a story of its own, and Link starts the selection tool through RunTool, so a
// non-zero result undoes what the tool did. Failure tests take Saved() after building and before
// the run, since a rollback must give back exactly that state. A story's text ends with a return
// of its own, which the expected strings count.
class LinkTextFramesTest : public qtest::FrameToolFixture {
protected:
    // The 14.4 pt line fits once into 15 pt, so text of up to ten letters shows whole. Longer text
    // would be cut off in Shown but still be complete in TextOf.
    UIDRef FrameAt(const std::string& text, PMReal top, PMReal left = 0) {
        return t->Frame(t->Story(text), PMRect(left, top, left + 60, top + 15)); // one line
    }
    // Gives the tool's own result, or -1 if the sequence never ran the worker.
    int32 Link() { return RunTool(LinkTextFrames, "Link TextFrames"); }
};

// The order comes from the tops 100, 200 and 300, not from the selection c, a, bb. Three stories
// bring three returns and the joined story has three: the old final returns now separate the
// paragraphs, and none is added.
TEST_F(LinkTextFramesTest, LinksTopToBottomWhateverTheSelectionOrder) {
    const UIDRef c = FrameAt("ccc", 300), a = FrameAt("aaa", 100), bb = FrameAt("bbb", 200);
    // Read before linking: afterwards all three frames lead to the same story, and this sum would
    // hold the joined text three times.
    const std::string before = t->Text(StoryOf(a)) + t->Text(StoryOf(bb)) + t->Text(StoryOf(c));
    b->Select({c, a, bb});
    const size_t steps = b->UndoCount();
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(b->UndoCount(), steps + 1); // one step, "Link TextFrames"
    const UIDRef story = StoryOf(a);
    EXPECT_EQ(StoryOf(bb), story);
    EXPECT_EQ(StoryOf(c), story);
    EXPECT_EQ(t->Text(story), "aaa\rbbb\rccc\r");
    EXPECT_EQ(t->Text(story), before); // nothing lost, nothing doubled
    EXPECT_EQ(Shown(a), "aaa\r");
    EXPECT_EQ(Shown(bb), "bbb\r");
    EXPECT_EQ(Shown(c), "ccc\r");
    EXPECT_EQ(StoryCount(), 1);
}

// Tops 3e-9 apart count as equal, so "one" stays first although it is a trace lower. At 2e-8 the
// difference counts, and "high" goes before "low" against the selection order. The two cases
// enclose the tolerance between them.
TEST_F(LinkTextFramesTest, EqualTopsWithinToleranceKeepSelectionOrder) {
    const UIDRef first = FrameAt("one", 100 + 3e-9), second = FrameAt("two", 100, 100);
    b->Select({first, second});
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(TextOf(first), "one\rtwo\r");

    const UIDRef low = FrameAt("low", 300 + 2e-8), high = FrameAt("high", 300, 100);
    b->Select({low, high});
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(TextOf(low), "high\rlow\r");
}

// Two lines of ten letters put 20 of the 25 letters in upper and 5 in lower. The thread takes its
// place from upper's top of 100, so "mid" at 250 follows all of its text, although lower stands at
// 400.
TEST_F(LinkTextFramesTest, AThreadCountsOnceAtItsUpperFrame) {
    const UIDRef story = t->Story("aaaaaaaaaaaaaaaaaaaaaaaaa"); // 25 letters: two frames
    const UIDRef upper = t->Frame(story, PMRect(0, 100, 60, 130));
    const UIDRef lower = t->Frame(story, PMRect(0, 400, 60, 430));
    const UIDRef middle = FrameAt("mid", 250);
    b->Select({lower, middle, upper});
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(TextOf(middle), std::string(25, 'a') + "\rmid\r");
    InterfacePtr<IFrameList> frames(StoryOf(upper), IID_IFRAMELIST);
    ASSERT_EQ(frames->GetFrameCount(), 3);
    // Index 2 is the end of the list: the frames run upper, lower, middle, so the added frame goes
    // behind the whole thread, not between its frames.
    EXPECT_EQ(frames->GetFrameUID(2), t->FrameObject(middle).GetUID());
}

// An empty story adds neither text nor a paragraph: the result is "abc\r", not "abc\r\r". It is
// read through the frame that was empty, which proves that this frame joined too.
TEST_F(LinkTextFramesTest, AnEmptyStoryJoinsWithoutASeparatingReturn) {
    const UIDRef full = FrameAt("abc", 0), empty = FrameAt("", 100);
    b->Select({empty, full});
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(TextOf(empty), "abc\r");
    EXPECT_EQ(StoryCount(), 1);
}

// The next story's first frame is too small to show a line: its text still
// starts a paragraph of its own.
TEST_F(LinkTextFramesTest, TheSeparatingReturnFollowsTheStoryNotWhatItsFrameShows) {
    const UIDRef alpha = FrameAt("alpha", 0);
    // A height of 5 pt is less than one line of 14.4 pt. Judged by its visible text, this story
    // would pass for an empty one and get no return before it.
    const UIDRef tiny = t->Frame(t->Story("beta gamma"), PMRect(0, 100, 60, 105));
    ASSERT_EQ(Shown(tiny), "");
    b->Select({alpha, tiny});
    ASSERT_EQ(Link(), kSuccess);
    EXPECT_EQ(TextOf(alpha), "alpha\rbeta gamma\r");
}

// Linking needs text frames of at least two stories, and an image does not count as one. The
// unchanged undo count shows that a failed run leaves no step behind.
TEST_F(LinkTextFramesTest, NothingToLinkFailsAndChangesNothing) {
    const UIDRef text = FrameAt("abc", 0);
    const UIDRef image = b->GraphicFrame(PMRect(0, 200, 50, 250), PMRect(0, 200, 50, 250));
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    struct Case {
        const char* what;
        std::vector<UIDRef> selection;
    } cases[] = {{"nothing selected", {}},
                 {"one frame", {text}},
                 {"a text frame and an image", {image, text}},
                 {"an image alone", {image}}};
    for (const Case& c : cases) {
        b->Select(c.selection);
        EXPECT_EQ(Link(), kFailure) << c.what;
        EXPECT_EQ(Saved(), before) << c.what;
        EXPECT_EQ(b->UndoCount(), steps) << c.what;
    }
    // Frames that already form one thread are one story.
    const UIDRef story = t->Story(std::string(25, 'x'));
    const auto two = t->Frames(story, 2, 60, 30);
    // The new thread has changed the document since the first snapshot, so this case needs its
    // own.
    const std::string threaded = Saved();
    b->Select({two[0], two[1]});
    EXPECT_EQ(Link(), kFailure);
    EXPECT_EQ(Saved(), threaded);
}

TEST_F(LinkTextFramesTest, CancelRollsBackTheLinksAlreadyMade) {
    const auto frames = std::vector<UIDRef>{FrameAt("a", 0), FrameAt("b", 100), FrameAt("c", 200)};
    b->Select(frames);
    const std::string before = Saved();
    // Set before Link, because it acts on the next progress that is opened. Three stories
    // afterwards mean that no join outlived the cancel.
    CancelNextProgressAt(2);
    EXPECT_EQ(Link(), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(StoryCount(), 3);
}

TEST_F(LinkTextFramesTest, AStoryAnchoringATableLinksWithIt) {
    // The third story anchors a table: the table goes with its text into the
    // joined story, its cells' text whole.
    const UIDRef a = FrameAt("a", 0), bb = FrameAt("b", 100);
    const UIDRef c = t->Frame(t->Story("c"), PMRect(0, 200, 120, 260)); // shows the table
    // One row of two cells, anchored at position 0, before the "c".
    const UIDRef table = t->Table(StoryOf(c), 0, 1, 2);
    t->CellText(table, 0, 1, "cell");
    b->Select({a, bb, c});
    ASSERT_EQ(Link(), kSuccess);
    // The anchor character \x16 stands before "c", and the cells' text follows the main text: "\r"
    // for the empty first cell, "cell\r" for the second. The literal is split because "\x16c"
    // would be read as one longer hex escape.
    EXPECT_EQ(TextOf(a), "a\rb\r\x16"
                         "c\r\rcell\r");
    EXPECT_EQ(StoryCount(), 1);
}

TEST_F(LinkTextFramesTest, LinkAllTakesNamedFramesPageByPageAndKeepsTheFirst) {
    b->AddSpread(1);
    // Page 2 (second spread, below the first): two named frames; page 1: one.
    const UIDRef p2low = t->Frame(t->Story("p2 low"), PMRect(0, 1200, 60, 1230), 1);
    // Further right than p2low but higher up, so it is linked first: the top decides, not the left
    // edge.
    const UIDRef p2high = t->Frame(t->Story("p2 high"), PMRect(100, 1000, 160, 1030), 1);
    const UIDRef p1 = t->Frame(t->Story("p1"), PMRect(0, 500, 60, 530));
    const UIDRef other = FrameAt("unnamed", 100);
    const UIDRef caseDiffers = FrameAt("lower", 200);
    for (const UIDRef& f : {p2low, p2high, p1})
        b->Name(f, "ALL_LINK");
    // Names are matched by case, so this frame must keep its own story.
    b->Name(caseDiffers, "all_link");
    ASSERT_EQ(RunTool(LinkAllTextFrames, "Link TextFrames"), kSuccess);
    // Read from the story, not the frame: p1 has room for two lines and cannot show all three
    // paragraphs.
    EXPECT_EQ(TextOf(p1), "p1\rp2 high\rp2 low\r");
    EXPECT_EQ(FrameCount(StoryOf(p1)), 1); // the others were deleted
    EXPECT_FALSE(db->IsValidUID(p2low.GetUID()));
    EXPECT_FALSE(db->IsValidUID(p2high.GetUID()));
    EXPECT_EQ(TextOf(other), "unnamed\r");
    EXPECT_EQ(TextOf(caseDiffers), "lower\r");
    // The joined story, "unnamed" and "lower".
    EXPECT_EQ(StoryCount(), 3);
}

// Only the named text frames are linked and removed: a named rectangle
// listed first, or a named group holding unnamed frames, stays as it was.
TEST_F(LinkTextFramesTest, LinkAllRemovesOnlyTheTextFramesItLinked) {
    const UIDRef rect = b->Rect(PMRect(0, 10, 60, 20)); // above every frame
    const UIDRef first = FrameAt("first", 100), second = FrameAt("second", 200);
    const UIDRef inside = FrameAt("inside", 300);
    // The group gets the name, but the frame inside it does not, so "inside" must be neither
    // linked nor deleted.
    const UIDRef group = b->Group({inside, b->Rect(PMRect(100, 300, 160, 320))});
    for (const UIDRef& item : {rect, first, second, group})
        b->Name(item, "ALL_LINK");
    ASSERT_EQ(RunTool(LinkAllTextFrames, "Link TextFrames"), kSuccess);
    EXPECT_TRUE(db->IsValidUID(rect.GetUID()));
    EXPECT_TRUE(db->IsValidUID(group.GetUID()));
    // The first linked text frame is the one that is kept. The rectangle stands higher, but must
    // not take that place, or this frame would be deleted as well.
    EXPECT_TRUE(db->IsValidUID(first.GetUID()));
    EXPECT_FALSE(db->IsValidUID(second.GetUID()));
    EXPECT_EQ(TextOf(first), "first\rsecond\r");
    EXPECT_EQ(TextOf(inside), "inside\r");
}

TEST_F(LinkTextFramesTest, LinkAllWithoutNamedFramesFails) {
    FrameAt("a", 0);
    const std::string before = Saved();
    EXPECT_EQ(RunTool(LinkAllTextFrames, "Link TextFrames"), kFailure);
    EXPECT_EQ(Saved(), before);
    // Without a front document the tool is called directly, not through RunTool, and has to report
    // failure by itself.
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(LinkAllTextFrames(), kFailure);
}

} // namespace
