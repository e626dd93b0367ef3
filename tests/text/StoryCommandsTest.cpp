// The story commands the plug-in processes: making a text frame with a story
// of its own, linking and unthreading frames, moving text between stories,
// copying text into a scrap and pasting it, and fitting a text frame. Each does its change as one
// undoable step that undo takes back to the same saved bytes, and refuses bad input with an error,
// leaving the document as it was.

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/frames/CreateTextFrameCmd.h"
#include "host/text/frames/FitTextFrameCmd.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/threads/LinkTextFramesCmd.h"
#include "host/text/threads/MoveStoryTextCmd.h"
#include "host/text/threads/UnthreadTextFrameCmd.h"
#include "support/TextFixture.h"

#include <functional>
#include <memory>

namespace {

// Runs each story command against small documents built by the fixture. Successful commands go
// through ProcessAndUndo with a callback that checks the changed document, while refused ones go
// through Process and the saved bytes are compared before and after. Two kinds of reference must
// be kept apart: t->Frame returns a page item, and t->FrameObject gives the text frame object
// belonging to it. Linking and unthreading take frame objects, while creating and fitting deal in
// page items.
class StoryCommandsTest : public qtest::TextFixture {
protected:
    // Gives -1 when the reference has no frame list, so that a missing list is not mistaken for a
    // story of no frames.
    int32 FrameCount(const UIDRef& story) {
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        return frames ? frames->GetFrameCount() : -1;
    }
    // Goes from the page item to its frame object and asks that for its story. Without a column
    // interface the result is a default reference, which the tests see as not valid.
    UIDRef StoryOf(const UIDRef& frameItem) {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frameItem), IID_ITEXTFRAMECOLUMN);
        return column ? column->GetTextModelRef() : UIDRef();
    }
};

TEST_F(StoryCommandsTest, ANewTextFrameHasAStoryOfItsOwnAndUndoes) {
    b->AddSpread();
    // The second spread lies below the first: pasteboard and spread-layer
    // coordinates differ there.
    const UIDRef layer = b->SpreadLayer(1);
    // In pasteboard coordinates. The second spread's layer starts 792 + 72 = 864 down, so top 900
    // is 36 in the layer's own space. Had the command read the bounds as layer coordinates, the
    // frame would stand at 1764.
    const PMRect bounds(10, 900, 110, 950);
    CreateTextFrameCmd cmd;
    cmd.SetData(layer, bounds);
    cmd.SetOrientation(1);
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 // The command puts the new page item in its own item list. The
                                 // length is asserted first because GetRef(0) needs an entry.
                                 ASSERT_EQ(cmd.GetItemList().Length(), 1);
                                 const UIDRef frame = cmd.GetItemList().GetRef(0);
                                 EXPECT_EQ(GetPasteboardBounds(frame), bounds);
                                 const UIDRef story = StoryOf(frame);
                                 // A story without typed text still holds its final paragraph end,
                                 // so the text is one "\r" and not empty.
                                 EXPECT_EQ(t->Text(story), "\r");
                                 EXPECT_EQ(FrameCount(story), 1);
                                 InterfacePtr<IStoryOrientation> o(story, IID_ISTORYORIENTATION);
                                 // A story without the orientation interface gives -1, which fails
                                 // the check instead of using a null pointer.
                                 EXPECT_EQ(o ? o->GetOrientation() : -1, 1);
                             }),
              kSuccess);
}

TEST_F(StoryCommandsTest, TheFrameUtilityPlacesInTheParentsSpaceAndMayLeaveTheFrameUnthreaded) {
    b->AddSpread();
    const UIDRef layer = b->SpreadLayer(1);
    UIDRef frame;
    ASSERT_EQ(qtest::InSequence([&] {
                  // The bounds are in the layer's space here. The 1 is the number of columns, and
                  // kFalse asks for a frame without a story.
                  return TextFrameUtils::CreateTextFrame(layer, PMRect(10, 20, 60, 40),
                                                         TextFrameUtils::kParentBounds, 1, 0,
                                                         kFalse, kTextFrameItemBoss, &frame);
              }),
              kSuccess);
    // The layer's offset of 864 is added to top and bottom alone: 20 becomes 884 and 40 becomes
    // 904, while left and right stay as given.
    EXPECT_EQ(GetPasteboardBounds(frame), PMRect(10, 20 + 792 + 72, 60, 40 + 792 + 72));
    EXPECT_FALSE(StoryOf(frame).IsValid());
    const std::string before = Saved();
    // Starts out invalid and must stay so, since a refused call may not hand out a frame.
    UIDRef untouched;
    // No columns, and columns with no story to take them, are refused.
    for (auto [columns, newStory] : {std::pair{0, kTrue}, std::pair{2, kFalse}}) {
        EXPECT_EQ(TextFrameUtils::CreateTextFrame(layer, PMRect(0, 0, 50, 50),
                                                  TextFrameUtils::kParentBounds, columns, 0,
                                                  newStory, kTextFrameItemBoss, &untouched),
                  kInvalidParameterError)
            << columns;
        EXPECT_FALSE(untouched.IsValid());
    }
    EXPECT_EQ(Saved(), before);
}

TEST_F(StoryCommandsTest, LinkingJoinsTheSecondStoryToTheFirstAndUndoes) {
    const UIDRef first = t->Story("前文");
    const UIDRef a = t->Frame(first, PMRect(0, 0, 200, 100));
    const UIDRef second = t->Story("后文");
    const UIDRef c = t->Frame(second, PMRect(0, 200, 200, 300));
    LinkTextFramesCmd cmd;
    cmd.SetFrames(t->FrameObject(a), t->FrameObject(c));
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 // Each story ended in its own "\r", but the joined one keeps a
                                 // single final paragraph end, with the second text placed before
                                 // it.
                                 EXPECT_EQ(t->Text(first), "前文后文\r");
                                 EXPECT_EQ(FrameCount(first), 2);
                                 // The second story is left with no text or frames of its own and
                                 // must be gone from the database.
                                 EXPECT_FALSE(db->IsValidUID(second.GetUID()));
                             }),
              kSuccess);
}

TEST_F(StoryCommandsTest, UnthreadingGivesTheLaterFramesANewStoryAndUndoes) {
    const UIDRef story = t->Story("一二三");
    const auto frames = t->Frames(story, 3, 100, 100);
    UnthreadTextFrameCmd cmd;
    // The command is given the frame after which the thread is cut, so frames[0] stays and the two
    // behind it leave.
    cmd.SetItemList(UIDList(t->FrameObject(frames[0])));
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 // The text is not divided: all of it remains with the first
                                 // story, even though that now has one frame.
                                 EXPECT_EQ(t->Text(story), "一二三\r");
                                 EXPECT_EQ(FrameCount(story), 1);
                                 const UIDRef rest = StoryOf(frames[1]);
                                 EXPECT_NE(rest.GetUID(), story.GetUID());
                                 // The later frames stay threaded to each other: both report the
                                 // same new story, which counts two frames.
                                 EXPECT_EQ(StoryOf(frames[2]).GetUID(), rest.GetUID());
                                 EXPECT_EQ(FrameCount(rest), 2);
                             }),
              kSuccess);
}

TEST_F(StoryCommandsTest, MovingTextCarriesItToTheOtherStoryAndUndoes) {
    const UIDRef source = t->Story("abcdef");
    const UIDRef target = t->Story("XY");
    MoveStoryTextCmd cmd;
    // A range is a start and an end that is not included, so 1 to 3 takes "bc". The last argument
    // is the position in the target, between X and Y.
    cmd.SetData(source, TextRange(1, 3), target, 1);
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 EXPECT_EQ(t->Text(source), "adef\r");
                                 EXPECT_EQ(t->Text(target), "XbcY\r");
                             }),
              kSuccess);
}

TEST_F(StoryCommandsTest, AScrapPastesItsTextAndUndoes) {
    const UIDRef source = t->Story("abcd");
    const UIDRef target = t->Story("XY");
    TextScrap scrap;
    ASSERT_EQ(scrap.CopyFrom(t->Model(source), TextRange(1, 3)), kSuccess);
    EXPECT_EQ(scrap.GetLength(), 2);
    // The scrap holds its own copy: the source may change before the paste.
    t->Insert(source, 1, "zz");
    PasteTextScrapCmd cmd;
    cmd.SetData(target, 1, scrap);
    // After the insertion the source reads "azzbcd". A paste that went back to the source for 1 to
    // 3 would bring "zz" instead of "bc".
    EXPECT_EQ(ProcessAndUndo(cmd, [&] { EXPECT_EQ(t->Text(target), "XbcY\r"); }), kSuccess);
}

TEST_F(StoryCommandsTest, ACopyThatFailsLeavesTheScrapAsItWas) {
    const UIDRef source = t->Story("abcd");
    TextScrap scrap;
    ASSERT_EQ(scrap.CopyFrom(t->Model(source), TextRange(0, 2)), kSuccess);
    // An empty range, one that runs past the end and one that starts before the text. The scrap
    // already holds two units, so a copy that cleared it before checking the range would show as a
    // changed length.
    for (const TextRange& bad : {TextRange(2, 2), TextRange(3, 99), TextRange(-1, 1)}) {
        SCOPED_TRACE(bad.start);
        EXPECT_EQ(scrap.CopyFrom(t->Model(source), bad), kInvalidParameterError);
        EXPECT_EQ(scrap.GetLength(), 2);
    }
    EXPECT_EQ(scrap.CopyFrom(nullptr, TextRange(0, 1)), kInvalidParameterError);
}

// The first story is threaded through a and then b2, the second has c alone, and box is a page
// item without text. The rows below combine these so that each has one thing wrong.
TEST_F(StoryCommandsTest, BadInputFailsWithAnErrorAndChangesNothing) {
    const UIDRef first = t->Story("前文");
    const UIDRef a = t->Frame(first, PMRect(0, 0, 200, 100));
    const UIDRef b2 = t->Frame(first, PMRect(0, 120, 200, 220));
    const UIDRef second = t->Story("后文");
    const UIDRef c = t->Frame(second, PMRect(0, 240, 200, 340));
    const UIDRef box = b->Rect(PMRect(300, 300, 350, 350));
    TextScrap scrap;
    ASSERT_EQ(scrap.CopyFrom(t->Model(second), TextRange(0, 1)), kSuccess);

    struct Case {
        const char* what;
        // Each row builds its command when its turn comes. The lambdas capture the locals above by
        // reference, so they may be called just within this test.
        std::function<std::unique_ptr<ICommand>()> make;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"a frame linked to itself",
         [&] {
             // c is the last frame of its story, so the position in the thread is fine and the
             // refusal comes from using it for both ends.
             auto cmd = std::make_unique<LinkTextFramesCmd>();
             cmd->SetFrames(t->FrameObject(c), t->FrameObject(c));
             return cmd;
         },
         kInvalidParameterError},
        {"a link from a frame that is not its story's last",
         [&] {
             // b2 follows a in the thread, so a already has a next frame.
             auto cmd = std::make_unique<LinkTextFramesCmd>();
             cmd->SetFrames(t->FrameObject(a), t->FrameObject(c));
             return cmd;
         },
         kInvalidParameterError},
        {"a link from a page item, not a frame object",
         [&] {
             auto cmd = std::make_unique<LinkTextFramesCmd>();
             cmd->SetFrames(box, t->FrameObject(c));
             return cmd;
         },
         kInvalidParameterError},
        {"unthreading after the last frame",
         [&] {
             // b2 is the last frame, which leaves nothing behind it to move into a new story.
             auto cmd = std::make_unique<UnthreadTextFrameCmd>();
             cmd->SetItemList(UIDList(t->FrameObject(b2)));
             return cmd;
         },
         kInvalidParameterError},
        {"moving text into the range it comes from",
         [&] {
             // Position 1 lies inside the range 0 to 2, so the target would be part of the text
             // being taken away.
             auto cmd = std::make_unique<MoveStoryTextCmd>();
             cmd->SetData(first, TextRange(0, 2), first, 1);
             return cmd;
         },
         kInvalidParameterError},
        {"moving the final paragraph end",
         [&] {
             // The story holds two characters and the "\r" at index 2, so a range ending at 3
             // would take the paragraph end that every story here keeps.
             auto cmd = std::make_unique<MoveStoryTextCmd>();
             cmd->SetData(first, TextRange(0, 3), second, 0);
             return cmd;
         },
         kInvalidParameterError},
        {"pasting past the story's end",
         [&] {
             auto cmd = std::make_unique<PasteTextScrapCmd>();
             cmd->SetData(first, 99, scrap);
             return cmd;
         },
         kInvalidParameterError},
        {"pasting into something that is no story",
         [&] {
             // box is a real object in the document, so the command must look at what it is and
             // not just whether it exists.
             auto cmd = std::make_unique<PasteTextScrapCmd>();
             cmd->SetData(box, 0, scrap);
             return cmd;
         },
         kInvalidParameterError},
        {"a text frame in something that holds no items",
         [&] {
             // The parent given is a story, which is a valid reference but cannot hold page items.
             auto cmd = std::make_unique<CreateTextFrameCmd>();
             cmd->SetData(first, PMRect(0, 0, 50, 50));
             return cmd;
         },
         kInvalidParameterError},
        {"a text frame of empty bounds",
         [&] {
             // Left and right are both 10, so the width is 0 although the height is 40.
             auto cmd = std::make_unique<CreateTextFrameCmd>();
             cmd->SetData(b->SpreadLayer(), PMRect(10, 10, 10, 50));
             return cmd;
         },
         kInvalidParameterError},
        {"a text frame in an unknown bounds space",
         [&] {
             // The third argument names the space the bounds are in, and 7 is none of the known
             // ones. The parent and the bounds are good.
             auto cmd = std::make_unique<CreateTextFrameCmd>();
             cmd->SetData(b->SpreadLayer(), PMRect(0, 0, 50, 50), 7);
             return cmd;
         },
         kInvalidParameterError},
        {"a text frame of an unknown orientation",
         [&] {
             auto cmd = std::make_unique<CreateTextFrameCmd>();
             cmd->SetData(b->SpreadLayer(), PMRect(0, 0, 50, 50));
             cmd->SetOrientation(2);
             return cmd;
         },
         kInvalidParameterError},
        {"a text frame of a class that is no text frame",
         [&] {
             auto cmd = std::make_unique<CreateTextFrameCmd>();
             // Parent and bounds are good here too, so the refusal must come from the frame class
             // set next.
             cmd->SetData(b->SpreadLayer(), PMRect(0, 0, 50, 50));
             cmd->SetFrameClass(kSplineItemBoss);
             return cmd;
         },
         kInvalidParameterError},
        {"fitting an item that is no text frame",
         [&] {
             auto cmd = std::make_unique<FitTextFrameCmd>();
             cmd->SetItemList(UIDList(box));
             return cmd;
         },
         kInvalidParameterError},
    };
    // Taken once, after the setup, and compared after every row, so a change left behind by a
    // refused command shows at the row that made it.
    const std::string before = Saved();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        auto cmd = row.make();
        EXPECT_EQ(Process(*cmd), row.expected);
        EXPECT_EQ(Saved(), before);
    }
}

} // namespace
