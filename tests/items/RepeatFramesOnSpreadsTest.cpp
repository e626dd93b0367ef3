// Repeating a story's frames on the later spreads: copies at the same place on
// every later spread, one thread through all of them, the text neither lost
// nor repeated, no group left; failures and a cancel roll everything back.

#include "items/RepeatFramesOnSpreads.h"
#include "FrameToolFixture.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "items/FrameServices.h"

namespace {

// Runs CreateFramesFromText on a selection, and DuplicateItemsToSpread by itself, then reads the
// outcome from two sides: the items found on a spread and the frames listed in the story's thread.
// ItemsOnSpread gives the first view, OnPage makes places on different spreads comparable, and the
// inherited StoryOf and Shown lead from an item to its text. Failed and cancelled runs must leave
// Saved() as it was before them.
class RepeatFramesOnSpreadsTest : public qtest::FrameToolFixture {
protected:
    int32 Repeat() { return RunTool(CreateFramesFromText, "creat frames"); }
    // The page items on the spread's first page, top level.
    std::vector<UIDRef> ItemsOnSpread(int32 s) const {
        InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
        InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(s), IID_ISPREAD);
        UIDList items(db);
        spread->GetItemsOnPage(0, &items, kFalse, kTrue, kTrue);
        std::vector<UIDRef> refs;
        for (UID uid : items)
            refs.push_back(UIDRef(db, uid));
        return refs;
    }
    // The item's box relative to its spread's first page.
    PMRect OnPage(const UIDRef& item, int32 spread) const {
        const PMRect box = GetItemBounds(item, 0);
        // Uses the spread index as a page index, which is right only while every spread before it
        // has a single page, as in these tests. A box with its top at 924 on a page that starts at
        // 864 gives 60.
        const PMRect page = GetItemBounds(b->Page(spread), 0);
        return PMRect(box.Left() - page.Left(), box.Top() - page.Top(), box.Right() - page.Left(),
                      box.Bottom() - page.Top());
    }
    // Decides by the class stored for the item in the database, so it needs no interface of the
    // group.
    bool IsGroup(const UIDRef& item) const { return db->GetClass(item.GetUID()) == kGroupItemBoss; }
};

// Two frames on each of three spreads make six, with room for 20 letters each. The 100 letters
// fill the first five, so the thread has to run on to the last spread for the text to show whole.
TEST_F(RepeatFramesOnSpreadsTest, CopiesOnEveryLaterSpreadContinueTheThread) {
    b->AddSpread(1);
    b->AddSpread(1);
    const std::string text(100, 'a');
    const UIDRef story = t->Story(text);
    const UIDRef left = t->Frame(story, PMRect(50, 60, 110, 90));
    const UIDRef right = t->Frame(story, PMRect(200, 60, 260, 90));
    // Selected against the thread order: the copies must follow the thread, left before right, not
    // the selection.
    b->Select({right, left});
    const size_t steps = b->UndoCount();
    const std::string before = Saved();
    ASSERT_EQ(Repeat(), kSuccess);
    EXPECT_EQ(b->UndoCount(), steps + 1);

    EXPECT_EQ(StoryCount(), 1);
    EXPECT_EQ(t->Text(story), text + "\r"); // run on, not repeated
    // The two original frames and two copies on each of the two later spreads.
    ASSERT_EQ(FrameCount(story), 6);
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    std::string shown;
    for (int32 s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const auto items = ItemsOnSpread(s);
        // Two top-level items that are not groups: a group left over from copying would show up
        // here, either in the count or in the check below.
        ASSERT_EQ(items.size(), 2u);
        for (const UIDRef& item : items) {
            EXPECT_FALSE(IsGroup(item));
            EXPECT_EQ(StoryOf(item), story);
        }
        // The thread runs left, right on each spread, spread after spread.
        InterfacePtr<ITextFrameColumn> first(db, frames->GetFrameUID(2 * s), IID_ITEXTFRAMECOLUMN);
        // Spread s holds frames 2s and 2s + 1 of the thread, so spread 1 has frames 2 and 3.
        InterfacePtr<ITextFrameColumn> second(db, frames->GetFrameUID(2 * s + 1),
                                              IID_ITEXTFRAMECOLUMN);
        // The frame list gives the text column objects, not the page items, so the way back to the
        // item is needed before its place or story can be read.
        const UIDRef a(db, first->GetPageItemUID()), c(db, second->GetPageItemUID());
        EXPECT_EQ(OnPage(a, s), PMRect(50, 60, 110, 90));
        EXPECT_EQ(OnPage(c, s), PMRect(200, 60, 260, 90));
        // Only 20 letters are compared, because a return after a full line stays on that line: the
        // fifth frame can show 21 characters.
        EXPECT_EQ(Shown(a).substr(0, 20), std::string(20, 'a'));
        // Added up in thread order, so the comparison after the loop finds text lost or shown
        // twice at a passage from one frame to the next.
        shown += Shown(a) + Shown(c);
    }
    EXPECT_EQ(shown, text + "\r");
    // One undo gives the document back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

// The later spread exists, so the first four cases fail because of their selection alone. The last
// one selects a proper text frame, but no spread follows it.
TEST_F(RepeatFramesOnSpreadsTest, NothingToRepeatFailsAndChangesNothing) {
    b->AddSpread(1);
    const UIDRef one = t->Frame(t->Story("one"), PMRect(0, 0, 60, 30));
    const UIDRef two = t->Frame(t->Story("two"), PMRect(100, 0, 160, 30));
    const UIDRef rect = b->Rect(PMRect(300, 0, 350, 50));
    const UIDRef last = t->Frame(t->Story("last"), PMRect(0, 900, 60, 930), 1);
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    struct Case {
        const char* what;
        std::vector<UIDRef> selection;
    } cases[] = {{"nothing selected", {}},
                 {"frames of two stories", {one, two}},
                 {"a frame and a rectangle", {one, rect}},
                 {"a rectangle", {rect}},
                 {"a frame on the last spread", {last}}};
    for (const Case& c : cases) {
        b->Select(c.selection);
        EXPECT_EQ(Repeat(), kFailure) << c.what;
        EXPECT_EQ(Saved(), before) << c.what;
        EXPECT_EQ(b->UndoCount(), steps) << c.what;
    }
    // Called directly from here on, without RunTool, so the result is the tool's own answer to a
    // missing document.
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(CreateFramesFromText(), kFailure);
}

TEST_F(RepeatFramesOnSpreadsTest, CancelRollsBackTheCopiesAlreadyMade) {
    b->AddSpread(1);
    b->AddSpread(1);
    const UIDRef frame = t->Frame(t->Story(std::string(50, 'a')), PMRect(0, 0, 60, 30));
    b->Select({frame});
    const std::string before = Saved();
    // There are two later spreads to fill, and the cancel must also take back what was copied
    // before it.
    CancelNextProgressAt(2);
    EXPECT_EQ(Repeat(), kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(RepeatFramesOnSpreadsTest, DuplicateToASpreadKeepsTheLayerAndThePlace) {
    b->AddSpread(1);
    const UIDRef upper = b->AddLayer("upper");
    // Has to precede the rectangle, which is thereby created on this layer and not on the default
    // one.
    b->SetActiveLayer(upper);
    const UIDRef rect = b->Rect(PMRect(10, 20, 30, 40));
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    InterfacePtr<ISpread> second(db, spreads->GetNthSpreadUID(1), IID_ISPREAD);
    UIDList copies(db);
    ASSERT_EQ(
        qtest::InSequence([&] { return DuplicateItemsToSpread(UIDList(rect), *second, copies); }),
        kSuccess);
    ASSERT_EQ(copies.Length(), 1);
    InterfacePtr<IHierarchy> h(copies.GetRef(0), IID_IHIERARCHY);
    // A layer has a separate object on each spread, so the expected one is asked of the second
    // spread, not of the rectangle's own.
    EXPECT_EQ(h->GetSpreadLayerUID(), second->QueryLayer(upper.GetUID()));
    EXPECT_EQ(OnPage(copies.GetRef(0), 1), PMRect(10, 20, 30, 40));
    // A duplicated thread (here inside a group) is a thread of its own, with a
    // copy of the text, in the original's order whatever the stacking order.
    const UIDRef story = t->Story(std::string(30, 'b'));
    const auto thread = t->Frames(story, 2, 60, 30);
    // Grouped in reverse of the thread order, so a copy threaded by stacking order would start
    // with the wrong frame.
    const UIDRef group = b->Group({thread[1], thread[0]});
    UIDList groupCopy(db);
    ASSERT_EQ(qtest::InSequence(
                  [&] { return DuplicateItemsToSpread(UIDList(group), *second, groupCopy); }),
              kSuccess);
    ASSERT_EQ(groupCopy.Length(), 1);
    InterfacePtr<IHierarchy> copiedGroup(groupCopy.GetRef(0), IID_IHIERARCHY);
    ASSERT_EQ(copiedGroup->GetChildCount(), 2);
    const UIDRef c0(db, copiedGroup->GetChildUID(0)), c1(db, copiedGroup->GetChildUID(1));
    const UIDRef copied = StoryOf(c0);
    // A different story with the same text: the copy neither continues the original thread nor
    // shares its text.
    EXPECT_NE(copied, story);
    EXPECT_EQ(StoryOf(c1), copied);
    EXPECT_EQ(t->Text(copied), t->Text(story));
    InterfacePtr<IHierarchy> originalGroup(group, IID_IHIERARCHY);
    // Finds which child of the original group begins the thread. The copy at the same child
    // position must begin the copied one.
    const bool firstIsFirst = originalGroup->GetChildUID(0) == thread[0].GetUID();
    // Of 30 letters the first frame shows 20 and the second the other 10, so a reversed thread
    // would fail here.
    EXPECT_EQ(Shown(firstIsFirst ? c0 : c1), std::string(20, 'b'));
    // Still two: the copied frames were not added to the original thread.
    EXPECT_EQ(FrameCount(story), 2);

    // An empty list is a failure, not a success with nothing to do, and the output list stays
    // empty.
    UIDList none(db);
    EXPECT_EQ(DuplicateItemsToSpread(UIDList(db), *second, none), kFailure);
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
