// Grouping many items costs as much as the items: the checks after the
// command look at the group once, not once for each child it gained, and
// the members leave their parent without a search or a shift per member.
// The count of children that group bounds visited tells, free of timing.

#include "host/model/GeometryUtils.h"
#include "host/model/GroupBounds.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GroupChecksTest : public qtest::ModelFixture {
protected:
    std::vector<UID> Children(const UIDRef& parent) {
        InterfacePtr<IHierarchy> h(parent, IID_IHIERARCHY);
        return {h->GetChildren().begin(), h->GetChildren().end()};
    }
};

TEST_F(GroupChecksTest, GroupingNItemsVisitsEachChildAFewTimesNotNTimes) {
    constexpr int kItems = 300;
    const UIDRef back = b->Rect(PMRect(-50, -50, -40, -40));
    std::vector<UIDRef> items;
    UIDList list(db);
    for (int i = 0; i < kItems; ++i) {
        items.push_back(b->Rect(PMRect(i, 2 * i, i + 10, 2 * i + 5)));
        list.Append(items.back().GetUID());
    }
    const UIDRef front = b->Rect(PMRect(500, 500, 510, 510));
    const UIDRef layer = b->SpreadLayer();
    const std::vector<UID> layerBefore = Children(layer);
    std::vector<PMRect> placesBefore;
    for (const UIDRef& item : items)
        placesBefore.push_back(GetPasteboardBounds(item));

    GroupCmd cmd;
    cmd.Data() = list;
    cmd.SetItemList(list);
    const uint64 visitsBefore = qhost::model::GroupBoundsChildVisits();
    ASSERT_EQ(Process(cmd), kSuccess);
    const uint64 visits = qhost::model::GroupBoundsChildVisits() - visitsBefore;
    EXPECT_LE(visits, 4u * kItems) << "the group's bounds were computed once per child";

    // The group holds the items in their stacking order, in their places,
    // between the items behind and in front of them.
    const UIDRef group = cmd.GetItemList().GetRef(0);
    std::vector<UID> expected;
    for (const UIDRef& item : items)
        expected.push_back(item.GetUID());
    EXPECT_EQ(Children(group), expected);
    EXPECT_EQ(Children(layer), (std::vector<UID>{back.GetUID(), group.GetUID(), front.GetUID()}));
    for (size_t i = 0; i < items.size(); ++i) {
        const PMRect now = GetPasteboardBounds(items[i]);
        EXPECT_NEAR(now.Left(), placesBefore[i].Left(), 1e-9) << i;
        EXPECT_NEAR(now.Bottom(), placesBefore[i].Bottom(), 1e-9) << i;
    }

    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Children(layer), layerBefore);
}

} // namespace
