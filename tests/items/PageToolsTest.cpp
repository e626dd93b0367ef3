// Fitting a page to an item: the page takes the item's size about its
// top-left corner, the page's items follow the item onto the page, and the
// spreads below make room.

#include "FrameToolFixture.h"
#include "frame/document/ItemGeometry.h"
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

} // namespace
