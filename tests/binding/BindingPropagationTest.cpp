// Changes followed through chains, trees and cycles of bound items, as the
// global document observer runs them: one step "BindObject", or nothing.

#include "items/binding/BindingPropagation.h"
#include "BindingFixture.h"
#include "host/text/story/StoryInterfaces.h"
#include "items/FrameServices.h"
#include "support/TextBuilder.h"

namespace {

// Each item sits 10 pt to the right of its key item.
constexpr const char* kRightOfKey = "W#H#Rp + 10 + W/2#Cyp#ROT#SKEW#";

class BindingPropagationTest : public qtest::BindingFixture {
protected:
    UIDRef At(PMReal x) { return b->Rect(PMRect(x, 0, x + 20, 20)); }
    size_t Steps() const { return b->UndoCount(); }
};

TEST_F(BindingPropagationTest, CollectingIsBreadthFirstAndVisitsEachItemOnce) {
    // A -> B, A -> C, B -> D, C -> D, D -> A, C -> a stale UID.
    const UIDRef a = At(0), bb = At(100), c = At(200), d = At(300);
    Bind(a, bb);
    Bind(a, c);
    Bind(bb, d);
    qtest::InSequence([&] {
        Data(c)->AddBoundItem(d);
        Data(c)->AddBoundItem(b->Ref(UID(7777)));
        Data(d)->AddBoundItem(a);
        return 0;
    });
    const UIDList collected = CollectBoundItems(a);
    std::vector<UID> expected{bb.GetUID(), c.GetUID(), d.GetUID(), UID(7777)};
    EXPECT_EQ(std::vector<UID>(collected.begin(), collected.end()), expected);
    EXPECT_TRUE(CollectBoundItems(UIDRef(nullptr, UID(1))).IsEmpty());
    // From D the cycle leads back through A to B and C, never to D itself.
    const UIDList fromD = CollectBoundItems(d);
    expected = {a.GetUID(), bb.GetUID(), c.GetUID(), UID(7777)};
    EXPECT_EQ(std::vector<UID>(fromD.begin(), fromD.end()), expected);
}

TEST_F(BindingPropagationTest, AChainFollowsItsHeadInOneUndoableStep) {
    const UIDRef a = At(0), bb = At(100), c = At(200);
    Bind(a, bb, kRightOfKey);
    Bind(bb, c, kRightOfKey);
    const std::string before = Saved();
    const size_t steps = Steps();
    ASSERT_EQ(Move(a, 50, 5), kSuccess);
    EXPECT_NEAR(Box(a).Left(), 50, 1e-9);
    EXPECT_NEAR(Box(bb).Left(), 80, 1e-9); // 10 right of A's right edge 70
    EXPECT_NEAR(Box(c).Left(), 110, 1e-9); // follows B's new place
    EXPECT_NEAR(Box(c).Top(), 5, 1e-9);
    // The binding runs inside the move's step: one undo restores all three.
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(BindingPropagationTest, ATreeFollowsItsRootAndATurnIsFollowed) {
    const UIDRef root = At(0), l = At(100), r = At(200), ll = At(300);
    Bind(root, l, "W#H#Cxp#Cyp + 40#ROTp#SKEW#");
    Bind(root, r, "W#H#Cxp#Cyp - 40#ROTp#SKEW#");
    Bind(l, ll, "W#H#Cxp#Cyp + 40#ROTp#SKEW#");
    ASSERT_EQ(Rotate(root, 30), kSuccess);
    EXPECT_NEAR(Angle(l), 30, 1e-9);
    EXPECT_NEAR(Angle(r), 30, 1e-9);
    EXPECT_NEAR(Angle(ll), 30, 1e-9);
    EXPECT_NEAR(Box(ll).GetCenter().Y(), 90, 1e-9);
    EXPECT_NEAR(Box(r).GetCenter().Y(), -30, 1e-9);
}

TEST_F(BindingPropagationTest, ACycleEnds) {
    const UIDRef a = At(0), bb = At(100);
    Bind(a, bb, kRightOfKey);
    Bind(bb, a, "W#H#Lp - 10 - W/2#Cyp#ROT#SKEW#");
    ASSERT_EQ(Move(a, 0, 30), kSuccess);
    EXPECT_NEAR(Box(bb).Top(), 30, 1e-9);
    EXPECT_NEAR(Box(bb).Left(), 30, 1e-9);
    EXPECT_NEAR(Box(a).Left(), 0, 1e-9); // the moved item stays where the user put it
    // Both changed at once: each is evaluated at most once.
    UIDList both(a);
    both.Append(bb.GetUID());
    EXPECT_EQ(qtest::InSequence([&] { return UpdateBoundItems(nullptr, both); }), 0);
}

TEST_F(BindingPropagationTest, TheFirstFailureStopsAndTheWholeStepGoesBack) {
    const UIDRef key = At(0);
    std::vector<UIDRef> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(At(100 + 50 * i));
        Bind(key, items.back(), i == 1 ? "W#H#Cx#oops#ROT#SKEW#" : kRightOfKey);
    }
    std::vector<PMRect> before;
    for (const UIDRef& item : items)
        before.push_back(Box(item));
    const size_t steps = Steps();
    UI()->ClearRecord();
    // The user's move stays; the binding step inside it goes back whole, the
    // item evaluated before the failure included.
    EXPECT_EQ(Move(key, 5, 5), kSuccess);
    EXPECT_NEAR(Box(key).Left(), 5, 1e-9);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Box(items[i]), before[i]) << i;
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].rfind("Cy: ", 0), 0u);
}

// A finite result the host's geometry cannot take fails the binding as an
// error does: the user's own move stays, the dependant stays where it was,
// and the alert names the part's expression.
TEST_F(BindingPropagationTest, AResultOutsideTheHostsRangesKeepsTheUsersMove) {
    const struct {
        const char* expression;
        const char* alertStart;
    } rows[] = {
        {"W#H#Cxp * 1e300#Cy#ROT#SKEW#", "Cx = Cxp * 1e300: the result lies outside"},
        {"W#H#Cx#Cy#ROT#SKEWp + 90#", "SKEW = SKEWp + 90: the result lies outside"},
        {"Wp * 1e6#H#Cx#Cy#ROT#SKEW#", "W = Wp * 1e6: the result lies outside"},
        {"W#H#Cx#Cy#ROTp + 1e20#SKEW#", "ROT = ROTp + 1e20: the result lies outside"},
    };
    for (const auto& row : rows) {
        const UIDRef key = At(0), item = At(100);
        Bind(key, item, row.expression);
        const PMRect before = Box(item);
        UI()->ClearRecord();
        EXPECT_EQ(Move(key, 5, 5), kSuccess) << row.expression;
        EXPECT_NEAR(Box(key).Left(), 5, 1e-9) << row.expression;
        EXPECT_EQ(Box(item), before) << row.expression;
        EXPECT_NEAR(Angle(item), 0, 1e-9) << row.expression;
        ASSERT_EQ(Alerts().size(), 1u) << row.expression;
        EXPECT_EQ(Alerts()[0].rfind(row.alertStart, 0), 0u) << Alerts()[0];
    }
}

// A text edit of a key frame, or a move of an item nothing follows, leaves
// the bindings alone: a dependant that cannot be evaluated shows it.
TEST_F(BindingPropagationTest, OnlyGeometryChangesOfItemsWithDependantsRunTheBinding) {
    qtest::TextBuilder t(doc);
    const UIDRef story = t.Story("标题");
    const UIDRef frame = t.Frame(story, PMRect(0, 0, 100, 40));
    const UIDRef item = At(200);
    Bind(frame, item, "W#H#Cx#broken(#ROT#SKEW#");
    UI()->ClearRecord();
    t.Insert(story, 0, "新");
    EXPECT_EQ(t.Text(story).rfind("新标题", 0), 0u);
    EXPECT_TRUE(Alerts().empty());

    EXPECT_FALSE(HasBoundDependants(UIDList(item)));
    EXPECT_TRUE(HasBoundDependants(UIDList(frame)));
    EXPECT_EQ(Move(item, 5, 0), kSuccess);
    EXPECT_TRUE(Alerts().empty());
    const PMRect before = Box(item);
    EXPECT_EQ(Move(frame, 5, 0), kSuccess); // the move of the key does run it
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Box(item), before);
}

} // namespace
