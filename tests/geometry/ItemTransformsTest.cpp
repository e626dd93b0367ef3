// Template items turned and moved onto the vertices of a shape.

#include "geometry/ItemTransforms.h"

#include "frame/document/ItemGeometry.h"
#include "host/model/Guides.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks that aligning an item to a shape's vertices gives the expected rotation and centre, and
// that new guides lie at the expected distance from the page centre. The cases sit in tables, and
// SCOPED_TRACE names the row that fails. Both tables make their call inside qtest::InSequence,
// which hands the lambda's result back so that the document can be examined afterwards. A refused
// call is expected to return 1.
class ItemTransformsTest : public qtest::ModelFixture {
protected:
    // An item without a transform interface reads as 0 degrees.
    PMReal Angle(const UIDRef& item) const {
        InterfacePtr<ITransform> t(item, IID_ITRANSFORM);
        return t ? t->GetItemRotationAngle() : 0;
    }
};

} // namespace

TEST(ItemTransforms, DirectionAngles) {
    // Y grows down the page, so 90 points towards its foot: these angles grow clockwise as seen
    // there, the opposite sense to the item rotation checked below.
    EXPECT_DOUBLE_EQ(GetDirectionAngle({0, 0}, {0, 10}), 90);
    EXPECT_DOUBLE_EQ(GetDirectionAngle({0, 0}, {10, 0}), 0);
    EXPECT_DOUBLE_EQ(GetDirectionAngle({0, 0}, {-10, 0}), 180);
}

TEST_F(ItemTransformsTest, ItemPointsFromBaseToTargetWithItsReferenceOnTheTarget) {
    const struct {
        const char* name;
        K2Vector<PMPoint> points;
        bool useThirteen;
        double angle; // counter-clockwise on the page
        PMPoint target;
    } rows[] = {
        {"target straight above the base", {{200, 100}, {0, 0}, {200, 200}}, false, 0, {200, 100}},
        {"target to the right: a quarter turn clockwise",
         {{0, 0}, {100, 300}, {0, 0}, {300, 300}},
         true,
         -90,
         {300, 300}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const UIDRef item = b->Rect(PMRect(50, 50, 90, 130));
        // Taken before the item moves, because this is the point that must land on the target:
        // here (70, 90).
        const PMPoint reference = GetItemUnrotatedBounds(item).GetCenter();
        const int32 result = qtest::InSequence([&] {
            // The vertices are picked by index: the 20 form goes from points[2] to points[0], the
            // 13 form from points[1] to points[3]. In the second row that is (100, 300) to (300,
            // 300), so an upright item turns by -90.
            return row.useThirteen ? AlignItemToPoints13(row.points, item, reference)
                                   : AlignItemToPoints20(row.points, item, reference);
        });
        EXPECT_EQ(result, 0);
        EXPECT_NEAR(Angle(item), row.angle, 1e-9);
        const PMPoint centre = GetItemUnrotatedBounds(item).GetCenter();
        EXPECT_NEAR(centre.X(), row.target.X(), 1e-6);
        EXPECT_NEAR(centre.Y(), row.target.Y(), 1e-6);
    }
    const UIDRef item = b->Rect(PMRect(0, 0, 10, 10));
    // The highest index used sets the shortest list, 3 points here and 4 for the 13 form; one
    // point fewer is refused.
    EXPECT_EQ(AlignItemToPoints20({{0, 0}, {1, 1}}, item, {0, 0}), 1) << "too few points";
    EXPECT_EQ(AlignItemToPoints13({{0, 0}, {1, 1}, {2, 2}}, item, {0, 0}), 1);
}

// The front view shows the first page, 612 × 792 at the origin: its centre is
// (306, 396). Positions are measured from it; off every page nothing is made.
TEST_F(ItemTransformsTest, GuidesAreMeasuredFromTheCentreOfThePageUnderThePoint) {
    const UIDRef layer = b->Layer(0);
    const struct {
        const char* name;
        PMPoint point;
        bool horizontal;
        ErrorCode result;
        double position;
    } rows[] = {
        {"50 above the centre, horizontal", {100, 346}, true, kSuccess, -50},
        {"through the centre, vertical", {306, 500}, false, kSuccess, 0},
        {"on the right edge, vertical", {612, 10}, false, kSuccess, 306},
        {"on the pasteboard beside the page", {-100, 396}, true, 1, 0},
        {"far off every spread", {90000, 90000}, true, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Kept for the rows that must fail, to show that a refused call leaves the document
        // unchanged.
        const std::string before = Saved();
        const UIDList made = qtest::InSequence([&] {
            const ErrorCode e = CreateGuideAtPoint(row.point, layer, row.horizontal, 6, 0);
            // EXPECT rather than ASSERT: a fatal assertion returns without a value, which this
            // lambda cannot do.
            EXPECT_EQ(e, row.result);
            return GuideUtils::GetSpreadGuides(db, b->Spread(0).GetUID());
        });
        if (row.result != kSuccess) {
            EXPECT_EQ(Saved(), before);
            continue;
        }
        ASSERT_GE(made.Length(), 1);
        // Guides of earlier rows stay on the spread, so this row's guide is read from the end of
        // the list.
        InterfacePtr<IGuideData> guide(made.GetRef(made.Length() - 1), IID_IGUIDEDATA);
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->IsHorizontal(), row.horizontal);
        // A horizontal guide is measured in y, 346 - 396 = -50, and a vertical one in x, 612 - 306
        // = 306.
        EXPECT_DOUBLE_EQ(guide->GetPosition(), row.position);
        EXPECT_EQ(guide->GetColorIndex(), 6);
    }
    // A layer of another document names no layer of this one.
    EXPECT_EQ(CreateGuideAtPoint({100, 100}, UIDRef(nullptr, layer.GetUID()), true, 6, 0), 1);
}
