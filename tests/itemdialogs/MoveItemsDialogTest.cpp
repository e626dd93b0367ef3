// The move-items dialog: which pages' items move (even and odd positions,
// ranges, locked items), its live preview, and every way it closes.

#include "ItemDialogFixture.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "items/ItemDialogIDs.h"
#include "items/MoveItemsOnPages.h"

namespace {

using qtest::ItemDialogFixture;

// Checks moving items by page position in two ways: by handing settings straight to
// MoveItemsOnPages, and by working the dialog's widgets. SetUp lays out four pages and notes where
// each square starts. Moved reports the displacement from that start, so expectations are totals
// and not the effect of the last action. Tests that repeat a move undo it or close the dialog
// between rounds, and compare the saved document with a copy taken beforehand.
class MoveItemsDialogTest : public ItemDialogFixture {
protected:
    // Four one-page spreads, one square on each page 100 pt from its corner.
    void SetUp() override {
        ItemDialogFixture::SetUp();
        // Three spreads join the one already there, giving page positions 0 to 3.
        for (int32 i = 0; i < 3; ++i)
            b->AddSpread();
        for (int32 i = 0; i < 4; ++i) {
            const PMRect page = GetItemBounds(b->Page(i), 0);
            items[i] = b->Rect(
                {page.Left() + 100, page.Top() + 100, page.Left() + 140, page.Top() + 140}, i);
            // Taken before any test moves something; Moved has no meaning until this is filled.
            start[i] = Centre(items[i]);
        }
    }
    PMPoint Moved(int32 i) const {
        const PMPoint c = Centre(items[i]);
        return {c.X() - start[i].X(), c.Y() - start[i].Y()};
    }
    // The end is chosen before the start. As the start may push the end along, callers pass from
    // no greater than to. A failed ASSERT leaves only this helper, and the calling test runs on.
    void EnableFirstGroup(IControlView* panel, int32 from, int32 to, PMReal dx, PMReal dy) {
        ASSERT_TRUE(qhost::ui::SetCheck(panel, kMoveFirstGroupWidgetID, true));
        ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveFirstToWidgetID, to));
        ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveFirstFromWidgetID, from));
        Type(panel, kMoveFirstDXWidgetID, dx);
        Type(panel, kMoveFirstDYWidgetID, dy);
    }

    UIDRef items[4];
    PMPoint start[4];
};

TEST_F(MoveItemsDialogTest, EachGroupMovesOnlyItsPositionsInItsRange) {
    struct Case {
        // Each group reads as on or off, first position, last position, horizontal and vertical
        // offset. Positions count from 0 and both ends belong to the range: odd 0 to 3 moves
        // position 3, odd 0 to 2 stops at position 1.
        PageGroupMove even, odd;
        PMPoint moved[4];
    };
    const Case cases[] = {
        // Both groups over the whole document.
        {{true, 0, 3, 10, 20}, {true, 0, 3, -5, 0}, {{10, 20}, {-5, 0}, {10, 20}, {-5, 0}}},
        // A range starting at an odd position: the even group skips it.
        {{true, 1, 3, 10, 0}, {}, {{0, 0}, {0, 0}, {10, 0}, {0, 0}}},
        // The odd group limited to its first page.
        {{}, {true, 0, 2, 0, 7}, {{0, 0}, {0, 7}, {0, 0}, {0, 0}}},
        // Neither group: nothing moves.
        {{}, {}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const std::string before = Saved();
        MoveItemsSettings s;
        s.even = c.even;
        s.odd = c.odd;
        EXPECT_EQ(qtest::InSequence([&] { return MoveItemsOnPages(s); }), kSuccess);
        for (int32 i = 0; i < 4; ++i)
            EXPECT_POINT(Moved(i), c.moved[i].X(), c.moved[i].Y());
        // The undo has to succeed after the case without groups too, and each case must give back
        // the same document for the next one.
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
    }
}

TEST_F(MoveItemsDialogTest, LockedItemsMoveOnlyWhenAskedAndStayLocked) {
    b->Lock(items[0]);
    MoveItemsSettings s;
    // The range holds position 0 alone, which is the locked square's page.
    s.even = {true, 0, 0, 30, 0};
    EXPECT_EQ(qtest::InSequence([&] { return MoveItemsOnPages(s); }), kSuccess);
    EXPECT_POINT(Moved(0), 0, 0);
    s.moveLocked = true;
    // The first run moved nothing, so the total is 30 and not 60.
    EXPECT_EQ(qtest::InSequence([&] { return MoveItemsOnPages(s); }), kSuccess);
    EXPECT_POINT(Moved(0), 30, 0);
    InterfacePtr<ILockPosition> lock(items[0], IID_ILOCKPOSITION);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->IsLocked());
}

TEST_F(MoveItemsDialogTest, APageWithoutItemsDoesNotStopTheOthers) {
    // From here items[2] names a deleted item, so Moved(2) must not be called in this test.
    ASSERT_EQ(qtest::InSequence([&] { return DeleteItems(UIDList(items[2])); }), kSuccess);
    MoveItemsSettings s;
    s.even = {true, 0, 3, 12, 0};
    EXPECT_EQ(qtest::InSequence([&] { return MoveItemsOnPages(s); }), kSuccess);
    EXPECT_POINT(Moved(0), 12, 0);
}

TEST_F(MoveItemsDialogTest, PreviewFollowsTheLatestOffsetAndOKLeavesOneStep) {
    const std::string before = Saved();
    const size_t steps = Steps();
    IControlView* panel = Open(kMoveItemsDialogResourceID);
    ASSERT_TRUE(panel);
    EnableFirstGroup(panel, 0, 3, 10, 0);
    // Switching the preview on applies the offsets already typed, without waiting for another
    // edit.
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kMovePreviewWidgetID, true));
    EXPECT_POINT(Moved(0), 10, 0);
    Type(panel, kMoveFirstDXWidgetID, 25);
    // From where the items stood when the dialog opened, not 10 + 25.
    EXPECT_POINT(Moved(0), 25, 0);
    EXPECT_POINT(Moved(2), 25, 0);
    EXPECT_POINT(Moved(1), 0, 0);
    // The page range is not observed: OK still moves by the range shown.
    ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveFirstToWidgetID, 1));
    // With the range now 0 to 1, position 0 is the only even one left. The square on position 2,
    // previewed at 25, has to return to 0.
    ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_POINT(Moved(0), 25, 0);
    EXPECT_POINT(Moved(2), 0, 0);
    // Two previewed offsets and the final move together count as a single step.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "Move Items");
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(MoveItemsDialogTest, EveryOtherWayOfClosingLeavesTheDocumentAsItWas) {
    const std::string before = Saved();
    const size_t steps = Steps();
    // Route 0 is the Cancel button, route 1 closes the dialog directly, and route 2 switches the
    // preview off by hand before cancelling.
    for (int route = 0; route < 3; ++route) {
        IControlView* panel = Open(kMoveItemsDialogResourceID);
        ASSERT_TRUE(panel);
        EnableFirstGroup(panel, 0, 3, 40, 40);
        ASSERT_TRUE(qhost::ui::SetCheck(panel, kMovePreviewWidgetID, true));
        // A preview left over from the round before would make this 80.
        EXPECT_POINT(Moved(0), 40, 40);
        if (route == 0) {
            ASSERT_TRUE(qhost::ui::Click(panel, kCancelButton_WidgetID));
        } else if (route == 1) {
            dialog->Close();
        } else {
            // Preview off twice: the second finds no preview to undo.
            ASSERT_TRUE(qhost::ui::SetCheck(panel, kMovePreviewWidgetID, false));
            ASSERT_TRUE(qhost::ui::SetCheck(panel, kMovePreviewWidgetID, true));
            ASSERT_TRUE(qhost::ui::SetCheck(panel, kMovePreviewWidgetID, false));
            // Checked before Cancel is clicked, so it is the check box that put the square back.
            EXPECT_POINT(Moved(0), 0, 0);
            ASSERT_TRUE(qhost::ui::Click(panel, kCancelButton_WidgetID));
        }
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_TRUE(Saved() == before) << "route " << route;
        EXPECT_EQ(Steps(), steps) << "route " << route;
    }
}

TEST_F(MoveItemsDialogTest, APageRangeNeverEndsBeforeItStarts) {
    IControlView* panel = Open(kMoveItemsDialogResourceID);
    ASSERT_TRUE(panel);
    InterfacePtr<IPanelControlData> controls(panel, IID_IPANELCONTROLDATA);
    InterfacePtr<IStringListControlData> pages(qhost::ui::FindWidget(panel, kMoveFirstFromWidgetID),
                                               IID_ISTRINGLISTCONTROLDATA);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->Length(), 4);
    // Moving the start to entry 2 has to bring the end along to 2.
    ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveFirstFromWidgetID, 2));
    EXPECT_EQ(GetDropdownIndex(controls, kMoveFirstToWidgetID), 2);
    // The end goes to 3 first so that a start of 3 is in order. Lowering the end to 1 must then
    // pull the start back to 1.
    ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveSecondToWidgetID, 3));
    ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveSecondFromWidgetID, 3));
    ASSERT_TRUE(qhost::ui::ChooseEntry(panel, kMoveSecondToWidgetID, 1));
    EXPECT_EQ(GetDropdownIndex(controls, kMoveSecondFromWidgetID), 1);
    ASSERT_TRUE(qhost::ui::Click(panel, kCancelButton_WidgetID));
}

} // namespace
