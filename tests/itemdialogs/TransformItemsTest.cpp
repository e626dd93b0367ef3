// Transforming the selection: each operation against positions worked out by
// hand, the operations' edge cases, and the dialog's preview and closing.

#include "items/TransformItems.h"
#include "ItemDialogFixture.h"
#include "items/ItemDialogIDs.h"

#include <cmath>
#include <vector>

namespace {

using qtest::ItemDialogFixture;

// Tests transforming the selection, first by passing settings straight to TransformItems and then
// through the dialog. The direct tests switch on one operation at a time and compare positions
// with worked values. Where items are lined up or put on a circle, their order decides who goes
// where, so the order in which Squares creates them matters. The dialog tests follow a preview
// through its changes and check that OK leaves one step while other ways out leave the document as
// saved.
class TransformItemsTest : public ItemDialogFixture {
protected:
    // The result is in the order of the points given, and tests use that order to say which item
    // is which.
    std::vector<UIDRef> Squares(std::initializer_list<PMPoint> topLefts, PMReal size = 40) {
        std::vector<UIDRef> made;
        for (const PMPoint& p : topLefts)
            made.push_back(b->Rect({p.X(), p.Y(), p.X() + size, p.Y() + size}));
        return made;
    }
    ErrorCode Run(const TransformSettings& s) {
        return qtest::InSequence([&] { return TransformItems(s); });
    }
};

TEST_F(TransformItemsTest, ProxyPointsNameTheRectanglePoints) {
    // The proxy numbers run row by row from the top left, 0 to 8.
    const PMRect::PointIndex expected[] = {
        PMRect::kTopLeft,    PMRect::kTopMiddle,    PMRect::kTopRight,
        PMRect::kLeftMiddle, PMRect::kCenter,       PMRect::kRightMiddle,
        PMRect::kBottomLeft, PMRect::kBottomMiddle, PMRect::kBottomRight};
    for (int32 p = 0; p < 9; ++p)
        EXPECT_EQ(ProxyToRectPoint(p), expected[p]) << p;
    // Numbers just outside 0 to 8 fall back to the centre.
    EXPECT_EQ(ProxyToRectPoint(-1), PMRect::kCenter);
    EXPECT_EQ(ProxyToRectPoint(9), PMRect::kCenter);
}

TEST_F(TransformItemsTest, LiningUpStepsFromTheKeyItemBothWays) {
    const auto sq = Squares({{300, 50}, {100, 100}, {200, 400}});
    // The second argument is the key item, which stays where it is while the others line up with
    // it.
    b->Select(sq, sq[1]);
    TransformSettings s;
    s.arrange = true;
    s.arrangeProxy = 0; // top-left
    s.stepX = 10;
    ASSERT_EQ(Run(s), kSuccess);
    // Sorted by UID the key item is at position 1.
    EXPECT_POINT(GetItemBoundsPoint(sq[0], PMRect::kTopLeft), 90, 100);
    EXPECT_POINT(GetItemBoundsPoint(sq[1], PMRect::kTopLeft), 100, 100);
    EXPECT_POINT(GetItemBoundsPoint(sq[2], PMRect::kTopLeft), 110, 100);
}

TEST_F(TransformItemsTest, CirclesPlaceEachItemOneStepFurtherAboutTheCentre) {
    // Combined bounds (100, 100)–(340, 340): centre (220, 220).
    const auto sq = Squares({{100, 100}, {300, 100}, {100, 300}, {300, 300}});
    b->Select(sq, sq[0]);
    TransformSettings s;
    s.circle = true;
    s.keepCircleTurn = true;
    s.radius = 100;
    ASSERT_EQ(Run(s), kSuccess);
    // (220, 320) turned counter-clockwise by 90°, 180°, 270° and 360°.
    EXPECT_POINT(Centre(sq[0]), 320, 220);
    EXPECT_POINT(Centre(sq[1]), 220, 120);
    EXPECT_POINT(Centre(sq[2]), 120, 220);
    EXPECT_POINT(Centre(sq[3]), 220, 320);
    // With keepCircleTurn on, the item also keeps the rotation that carried it to its place.
    EXPECT_NEAR(Angle(sq[0]), 90, 0.01);
}

TEST_F(TransformItemsTest, ACircleAboutTheKeyItemLeavesItInPlace) {
    const auto sq = Squares({{200, 200}, {0, 0}, {400, 0}, {0, 400}});
    b->Select(sq, sq[0]);
    TransformSettings s;
    s.circle = true;
    s.aroundKeyItem = true;
    s.keepCircleTurn = true;
    s.radius = 60;
    ASSERT_EQ(Run(s), kSuccess);
    // Centre (220, 220); 120°, 240°, 360° from (220, 280).
    const PMReal h = 60 * std::sqrt(3.0) / 2;
    EXPECT_POINT(Centre(sq[0]), 220, 220);
    EXPECT_POINT(Centre(sq[1]), 220 + h, 220 - 30);
    EXPECT_POINT(Centre(sq[2]), 220 - h, 220 - 30);
    EXPECT_POINT(Centre(sq[3]), 220, 280);
}

TEST_F(TransformItemsTest, TheKeyItemAloneOnItsCircleIsOnlyTurned) {
    // No other item is left to divide the circle among, so only the angle setting has an effect.
    const auto sq = Squares({{200, 200}});
    b->Select(sq, sq[0]);
    TransformSettings s;
    s.circle = true;
    s.aroundKeyItem = true;
    s.radius = 60;
    s.angle = 30;
    ASSERT_EQ(Run(s), kSuccess);
    EXPECT_POINT(Centre(sq[0]), 220, 220);
    EXPECT_NEAR(Angle(sq[0]), 30, 0.01);
}

TEST_F(TransformItemsTest, DistributionMovesOnlyTheInnerItems) {
    struct Case {
        std::vector<PMReal> lefts, expected;
    };
    const Case cases[] = {
        {{0, 10, 100}, {0, 50, 100}},
        {{100, 0, 10}, {100, 0, 50}}, // the selection's order
                                      // does not matter
        {{0, 10, 20, 90}, {0, 30, 60, 90}},
        {{0, 70}, {0, 70}},
        {{30}, {30}},
    };
    for (const Case& c : cases) {
        std::vector<UIDRef> items;
        for (PMReal x : c.lefts)
            items.push_back(b->Rect({x, 600, x + 5, 620}));
        b->Select(items, items[0]);
        TransformSettings s;
        s.distribute = true;
        s.horizontally = true;
        s.distributeProxy = 0;
        ASSERT_EQ(Run(s), kSuccess);
        // Expected values follow the order of creation and not the order across the page.
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_NEAR(GetItemBoundsPoint(items[i], PMRect::kTopLeft).X(), c.expected[i], 0.01)
                << c.lefts.size() << " items, item " << i;
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

TEST_F(TransformItemsTest, AnEmptySelectionSucceedsWithoutChanges) {
    Squares({{0, 0}});
    const std::string before = Saved();
    TransformSettings s;
    // A real rotation is asked for, so it is the empty selection that keeps the document
    // unchanged.
    s.rotate = true;
    s.angle = 45;
    EXPECT_EQ(TransformItems(s), kSuccess);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(TransformItemsTest, TheDefaultsTurnEveryItemUprightOnOK) {
    const auto sq = Squares({{100, 100}, {300, 100}});
    // Tilts one square beforehand in a sequence of its own; the step count is read only
    // afterwards.
    ASSERT_EQ(qtest::InSequence([&] { return SetItemRotation(sq[0], Centre(sq[0]), 40); }),
              kSuccess);
    b->Select(sq, sq[0]);
    const size_t steps = Steps();
    IControlView* panel = Open(kTransformDialogResourceID);
    ASSERT_TRUE(panel);
    // No setting is touched, so the defaults must include a rotation to angle 0, about each item's
    // own centre.
    ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    EXPECT_NEAR(Angle(sq[0]), 0, 0.01);
    EXPECT_POINT(Centre(sq[0]), 120, 120);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "transform Items");
}

TEST_F(TransformItemsTest, APreviewThenCancelLeavesTheSavedDocumentAsItWas) {
    const auto sq = Squares({{100, 100}, {300, 100}});
    b->Select(sq, sq[0]);
    const std::string before = Saved();
    const size_t steps = Steps();
    IControlView* panel = Open(kTransformDialogResourceID);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformPreviewWidgetID, true));
    // Typed with the preview already on, so the new angle has to reach the items at once.
    Type(panel, kTransformAngleWidgetID, 30);
    EXPECT_NEAR(Angle(sq[1]), 30, 0.01);
    ASSERT_TRUE(qhost::ui::Click(panel, kCancelButton_WidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(TransformItemsTest, APreviewThenOKIsOneStepOfTheSettingsShown) {
    const auto sq = Squares({{100, 100}, {300, 100}});
    b->Select(sq, sq[0]);
    const std::string before = Saved();
    const size_t steps = Steps();
    IControlView* panel = Open(kTransformDialogResourceID);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformPreviewWidgetID, true));
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformOffsetWidgetID, true));
    Type(panel, kTransformOffsetXWidgetID, 15);
    Type(panel, kTransformOffsetXWidgetID, 20);
    // 120 + 20 = 140: the second offset replaces the first. Adding both would give 155.
    EXPECT_POINT(Centre(sq[0]), 140, 120);
    // Off and on again: the second off finds nothing open and must not end a step.
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformPreviewWidgetID, false));
    EXPECT_POINT(Centre(sq[0]), 120, 120);
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformPreviewWidgetID, true));
    // The preview is open again when OK is clicked, yet the offset must end up applied once, at
    // 140 and not 160.
    ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    EXPECT_POINT(Centre(sq[0]), 140, 120);
    EXPECT_POINT(Centre(sq[1]), 340, 120);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "transform Items");
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(TransformItemsTest, ClosingTheDialogAnyOtherWayRollsThePreviewBack) {
    const auto sq = Squares({{100, 100}, {300, 100}});
    b->Select(sq, sq[0]);
    const std::string before = Saved();
    IControlView* panel = Open(kTransformDialogResourceID);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kTransformPreviewWidgetID, true));
    Type(panel, kTransformAngleWidgetID, 45);
    // Neither button is clicked here, so the closing itself has to roll the preview back.
    dialog->Close();
    EXPECT_TRUE(Saved() == before);
}

} // namespace
