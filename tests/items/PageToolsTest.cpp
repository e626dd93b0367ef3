// Fitting a page to an item: the page takes the item's size about its
// top-left corner, the page's items follow the item onto the page, and the
// spreads below make room.

#include "FrameToolFixture.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "items/FrameServices.h"

namespace {

class PageToolsTest : public qtest::FrameToolFixture {
protected:
    int32 Fit() { return RunTool(FitPageToItem, "PTI"); }
    PMRect Box(const UIDRef& item) const { return GetItemBounds(item, 0); }
};

void ExpectNear(const PMRect& a, const PMRect& b) {
    EXPECT_NEAR(a.Left(), b.Left(), 1e-9);
    EXPECT_NEAR(a.Top(), b.Top(), 1e-9);
    EXPECT_NEAR(a.Right(), b.Right(), 1e-9);
    EXPECT_NEAR(a.Bottom(), b.Bottom(), 1e-9);
}

TEST_F(PageToolsTest, ThePageTakesTheItemsSizeAndTheItemsFollow) {
    b->AddSpread(1);
    const UIDRef big = b->Rect(PMRect(-50, 100, 750, 1000)); // 800 × 900, centre on page 1
    const UIDRef small = b->Rect(PMRect(100, 50, 120, 70));
    const UIDRef below = b->Rect(PMRect(10, 900, 20, 910), 1);
    const PMRect belowPage = Box(b->Page(1));
    b->Select({big});
    ASSERT_EQ(Fit(), kSuccess);
    const PMRect page = Box(b->Page(0));
    EXPECT_DOUBLE_EQ(page.Left(), 0);
    EXPECT_DOUBLE_EQ(page.Top(), 0);
    EXPECT_DOUBLE_EQ(page.Width(), 800);
    EXPECT_DOUBLE_EQ(page.Height(), 900);
    ExpectNear(Box(big), page);
    ExpectNear(Box(small), PMRect(150, -50, 170, -30)); // moved by (50, −100) with the item
    // The next spread stands below the taller page, its item with it.
    const PMRect nextPage = Box(b->Page(1));
    EXPECT_DOUBLE_EQ(nextPage.Top(), 900 + 72);
    const PMReal shift = nextPage.Top() - belowPage.Top();
    EXPECT_NEAR(Box(below).Top(), 900 + shift, 1e-9);
}

TEST_F(PageToolsTest, AnItemThatIsThePageAlreadyChangesNothing) {
    const UIDRef same = b->Rect(PMRect(0, 0, 612, 792));
    b->Select({same});
    const std::string before = Saved();
    EXPECT_EQ(Fit(), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PageToolsTest, NoPageUnderTheItemOrNoSelectionFails) {
    const UIDRef outside = b->Rect(PMRect(640, 100, 700, 200)); // on the pasteboard
    const std::string before = Saved();
    b->Select({outside});
    EXPECT_EQ(Fit(), kFailure);
    b->Select({});
    EXPECT_EQ(Fit(), kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PageToolsTest, ALockedItemOnThePageRollsBackTheResize) {
    const UIDRef item = b->Rect(PMRect(100, 100, 400, 500));
    const UIDRef locked = b->Rect(PMRect(10, 10, 20, 20));
    b->Lock(locked);
    b->Select({item});
    const std::string before = Saved();
    EXPECT_NE(Fit(), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PageToolsTest, SinglePageGivesEachPageOfATwoPageSpreadItsOwnSpread) {
    // Spread 0: one page; spread 1: two pages, an item on each.
    const UIDRef spread = b->AddSpread(2);
    InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
    ASSERT_EQ(pages->GetPageCount(), 3);
    const UIDRef left = b->Page(1), right = b->Page(2);
    const PMRect rightPage = Box(right);
    const UIDRef onLeft = b->Rect(PMRect(100, 1000, 200, 1100), 1);
    const UIDRef onRight =
        b->Rect(PMRect(rightPage.Left() + 50, 1000, rightPage.Left() + 80, 1030), 1);
    ASSERT_EQ(RunTool(ApplySinglePage, "Single Page"), kSuccess);

    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    ASSERT_EQ(spreads->GetSpreadCount(), 3);
    EXPECT_EQ(spreads->GetNthSpreadUID(1), spread.GetUID());
    ASSERT_EQ(pages->GetPageCount(), 3);
    EXPECT_EQ(pages->GetNthPageUID(1), left.GetUID());
    EXPECT_EQ(pages->GetNthPageUID(2), right.GetUID());
    for (int32 s = 0; s < 3; ++s) {
        InterfacePtr<ISpread> each(db, spreads->GetNthSpreadUID(s), IID_ISPREAD);
        EXPECT_EQ(each->GetNumPages(), 1);
    }
    // Each item stays where it stood on its page.
    const PMRect rightNow = Box(right);
    ExpectNear(Box(onRight), PMRect(rightNow.Left() + 50, rightNow.Top() + 1000 - rightPage.Top(),
                                    rightNow.Left() + 80, rightNow.Top() + 1030 - rightPage.Top()));
    EXPECT_NEAR(Box(onLeft).Left(), Box(left).Left() + 100, 1e-9);
    InterfacePtr<IHierarchy> h(onRight, IID_IHIERARCHY);
    EXPECT_EQ(h->GetSpreadUID(), spreads->GetNthSpreadUID(2));
    EXPECT_EQ(RoundTrip(), Saved()); // the new arrangement saves and loads whole

    // Only single pages now: nothing more to do.
    const std::string before = Saved();
    EXPECT_EQ(RunTool(ApplySinglePage, "Single Page"), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PageToolsTest, SinglePageStopsAtASpreadOfThreePagesAndRollsBack) {
    b->AddSpread(2);
    b->AddSpread(3);
    const std::string before = Saved();
    EXPECT_EQ(RunTool(ApplySinglePage, "Single Page"), kFailure);
    EXPECT_EQ(Saved(), before);
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(ApplySinglePage(), kFailure);
}

} // namespace
