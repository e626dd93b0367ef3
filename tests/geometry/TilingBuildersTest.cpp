// The builders as the drawing dialog calls them: over the selected item's
// box, with their optional lists, their refusals, and the items they draw.

#include "geometry/DrawingHelpers.h"
#include "geometry/PathFlattening.h"
#include "geometry/PenroseTilings.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using qtest::InSequence;

// Gives the tests a model and the alerts shown so far. The alerts are read from the UI service's
// record, which lasts until ClearRecord, so a test that checks several requests must clear it
// between them.
class TilingBuildersTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        ui = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    // Releases the UI service before the base fixture tears down; left to the member's destructor,
    // the reference would last until after TearDown.
    void TearDown() override {
        ui.reset();
        ModelFixture::TearDown();
    }
    std::vector<std::string> Alerts() const {
        std::vector<std::string> texts;
        for (const auto& shown : ui->Record())
            texts.push_back(shown.message);
        return texts;
    }
    InterfacePtr<IUIServices> ui;
};

TEST_F(TilingBuildersTest, NothingSelectedLeavesEveryListAsItWas) {
    // The first two lists start with one tile each, so the size checks below catch a builder that
    // clears its lists as well as one that appends to them.
    TileList a{{{1, 1}}}, b{{{2, 2}}}, c, d, e, f;
    EXPECT_TRUE(BuildPenroseP2FromTriangles(20, &a, &b).empty());
    EXPECT_TRUE(BuildPenroseP3FromTrianglesEven(20, &a, &b).empty());
    EXPECT_TRUE(BuildPenroseP1FromTriangles(20).empty());
    EXPECT_TRUE(BuildPenroseTrianglePieces(20, &a, &b, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr)
                    .empty());
    BuildPenroseP1ByTileClass(1, 20, a, b, c, d, e, f);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_TRUE(c.empty() && d.empty() && e.empty() && f.empty());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(TilingBuildersTest, BuildersReadTheFirstSelectedItemsBox) {
    const UIDRef item = b->Rect(PMRect(100, 100, 300, 300));
    // The second item is much smaller and centred on (410, 410). The checks around (200, 200), the
    // centre of the first box, would fail if a builder took its box from this one.
    const UIDRef other = b->Rect(PMRect(400, 400, 420, 420));
    b->Select({item, other});
    TileList kites, darts;
    const TileList all = BuildPenroseP2FromTrianglesEven(60, &kites, &darts);
    EXPECT_EQ(kites.size(), 10u);
    EXPECT_EQ(darts.size(), 5u);
    EXPECT_EQ(all.size(), 15u);
    TileList thin, thick;
    BuildPenroseP3FromTriangles(60, &thin, &thick);
    EXPECT_EQ(thin.size(), 5u);
    EXPECT_EQ(thick.size(), 20u);
    // Five thick rhombuses have a corner at the box centre.
    int atCentre = 0;
    for (const auto& r : thick)
        for (const PMPoint& p : r)
            atCentre += std::hypot(p.X() - 200, p.Y() - 200) < 1e-9;
    EXPECT_EQ(atCentre, 5);
    // The class builder appends behind what its lists hold.
    TileList stars{{{0, 0}}}, fans, legs, bases, boats, rhombuses;
    BuildPenroseP1ByTileClass(0, 30, stars, fans, legs, bases, boats, rhombuses);
    // The list went in holding a one-point tile, which must still be at the front. The same tile
    // is why the sum below subtracts 1 from stars.size().
    EXPECT_EQ(stars.front(), (PointList{{0, 0}}));
    // Odd passes put a fan pentagon's centre on the box centre.
    const auto centroid = [](const PointList& tile) {
        // Averages the corners, which gives the centre of a regular pentagon or a symmetric star.
        // The sum needs a default PMPoint to be the origin.
        PMPoint c;
        for (const PMPoint& p : tile)
            c = c + p * (1.0 / tile.size());
        return c;
    };
    EXPECT_EQ(std::count_if(fans.begin(), fans.end(),
                            [&](const PointList& f) {
                                return std::hypot(centroid(f).X() - 200, centroid(f).Y() - 200) <
                                       1e-9;
                            }),
              1);
    // The class builder with first argument 0 and this builder must cut the same tiling, so the
    // six lists together hold as many tiles as the one list here. The pair with argument 1 and the
    // even builder is checked the same way below.
    const TileList odd = BuildPenroseP1FromTriangles(30);
    EXPECT_EQ(odd.size(), stars.size() - 1 + fans.size() + legs.size() + bases.size() +
                              boats.size() + rhombuses.size());
    // Even passes put a star's centre on the box centre.
    TileList s2, f2, l2, b2, bo2, r2;
    BuildPenroseP1ByTileClass(1, 30, s2, f2, l2, b2, bo2, r2);
    // Must stop the test on failure, since s2[0] is read next.
    ASSERT_EQ(s2.size(), 1u);
    const PMPoint centre = centroid(s2[0]);
    EXPECT_NEAR(centre.X(), 200, 1e-9);
    EXPECT_NEAR(centre.Y(), 200, 1e-9);
    EXPECT_EQ(BuildPenroseP1FromTrianglesEven(30).size(),
              s2.size() + f2.size() + l2.size() + b2.size() + bo2.size() + r2.size());
}

TEST_F(TilingBuildersTest, PiecesGoToTheListOfTheirPosition) {
    b->Select({b->Rect(PMRect(0, 0, 200, 200))});
    // One list for each of the nine optional outputs, in parameter order. The index is the piece's
    // position, so swapping two arguments would break the checks on lists 0 and 8.
    TileList lists[9];
    const TileList all =
        BuildPenroseTrianglePiecesEven(45, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
                                       &lists[5], &lists[6], &lists[7], &lists[8]);
    size_t sum = 0;
    for (const auto& l : lists)
        sum += l.size();
    // Equal totals show that no piece is missing from the lists and none is filed twice.
    EXPECT_EQ(sum, all.size());
    EXPECT_FALSE(all.empty());
    EXPECT_LE(all.size(), 230u);
    for (const auto& half : lists[0])
        EXPECT_EQ(half.size(), 4u);
    for (const auto& sector : lists[8])
        EXPECT_EQ(sector.size(), 3u);
}

// Requests that would build nothing useful, or run without end, are refused
// with an alert before any triangle is made.
TEST_F(TilingBuildersTest, RunawayRequestsAreRefusedWithAnAlert) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN makes every ordered comparison false, so a check written only as size <= 0 would let it
    // through. The rows try it both as an edge length and as a box coordinate.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row pairs a box and an edge length with the one message expected. The edge length 1e-9
    // is above 0 yet gets the same message as 0, and 2e7 is over the limit of 10000000. The last
    // rows keep an ordinary edge length and vary the box, by its size or by its distance from the
    // origin.
    const struct {
        PMRect box;
        double size;
        const char* alert;
    } rows[] = {
        {PMRect(0, 0, 200, 200), 0, "Enter an edge length greater than 0."},
        {PMRect(0, 0, 200, 200), -5, "Enter an edge length greater than 0."},
        {PMRect(0, 0, 200, 200), 1e-9, "Enter an edge length greater than 0."},
        {PMRect(0, 0, 200, 200), nan, "Enter an edge length greater than 0."},
        {PMRect(0, 0, 200, 200), inf, "Enter an edge length greater than 0."},
        {PMRect(50, 50, 50, 50), 10, "The selected item has no size to cover with tiles."},
        {PMRect(0, 0, inf, 200), 10, "The selected item has no size to cover with tiles."},
        {PMRect(0, nan, 200, 200), 10, "The selected item has no size to cover with tiles."},
        {PMRect(0, 0, 200, 200), 0.001,
         "The edge length is too small for the selected item: the tiling would need too many "
         "tiles. Enter a larger edge length."},
        {PMRect(0, 0, 1e6, 1e6), 10,
         "The edge length is too small for the selected item: the tiling would need too many "
         "tiles. Enter a larger edge length."},
        {PMRect(0, 0, 200, 200), 2e7, "Enter an edge length of at most 10000000 pt."},
        {PMRect(0, 0, 1e300, 1e300), 10,
         "The selected item lies too far out on the pasteboard to cover with tiles."},
        {PMRect(-2e7, 0, -1.9e7, 200), 10,
         "The selected item lies too far out on the pasteboard to cover with tiles."},
    };
    for (const auto& row : rows) {
        // The record must be empty for each row, because the check at the end of the loop compares
        // the whole record.
        ui->ClearRecord();
        TileList a{{{1, 1}}}, b;
        EXPECT_TRUE(BuildKiteDartTilingInBox(row.box, row.size, PassParity::kEven, &a, &b).empty());
        EXPECT_TRUE(BuildRhombusTilingInBox(row.box, row.size, PassParity::kOdd, &a, &b).empty());
        PentagonTiles p;
        EXPECT_FALSE(BuildPentagonTilingInBox(row.box, row.size, PassParity::kOdd, p));
        EXPECT_TRUE(BuildTrianglePiecesInBox(row.box, row.size, PassParity::kEven, {}).empty());
        EXPECT_EQ(a.size(), 1u);
        // Four builders are called per row and each must show exactly one alert, so the record is
        // the same text four times. This also fails if a builder refuses silently or alerts twice.
        EXPECT_EQ(Alerts(), std::vector<std::string>(4, row.alert)) << row.size;
    }
    // A box of zero width still has a diagonal to tile.
    ui->ClearRecord();
    // The box is 0 wide and 100 high, so its diagonal is 100. Only a box with no extent in both
    // directions, such as the (50, 50, 50, 50) row above, is refused as having no size.
    EXPECT_FALSE(
        BuildKiteDartTilingInBox(PMRect(0, 0, 0, 100), 20, PassParity::kOdd, nullptr, nullptr)
            .empty());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(TilingBuildersTest, PathItemsFromPointsAndBack) {
    const K2Vector<PMPoint> triangle{{100, 100}, {200, 120}, {150, 2000}};
    const UIDRef item = InSequence([&] { return CreatePathItemFromPoints(triangle, 0); });
    ASSERT_TRUE(item.GetDataBase());
    EXPECT_EQ(GetIndexInParent(item), 0);
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    ASSERT_EQ(path->GetNumPaths(), 1);
    EXPECT_TRUE(path->IsPathClosed(0));
    K2Vector<K2Vector<PMPoint>> flattened;
    FlattenPathToPoints(item, flattened, 0.5);
    ASSERT_EQ(flattened.size(), 1u);
    // The closed triangle has three curves with three samples each, so 9 points. A joint appears
    // twice, as the end of one curve and the start of the next: index 2 is the end of the first
    // curve, (200, 120).
    ASSERT_EQ(flattened[0].size(), 9u); // t = 0, 0.5 and 1 per curve, ending on the first point
    EXPECT_NEAR(flattened[0][2].X(), 200, 1e-9);
    EXPECT_NEAR(flattened[0][2].Y(), 120, 1e-9);
    const UIDRef second = InSequence([&] { return CreatePathItemFromPoints(triangle, 0); });
    // The new item lands behind the first one in the same parent, so its index is 1.
    EXPECT_EQ(GetIndexInParent(second), 1);
    EXPECT_EQ(GetIndexInParent(kInvalidUIDRef), -1);
    // Nothing is made from no points or from a point on no spread.
    const std::string before = Saved();
    EXPECT_EQ(CreatePathItemFromPoints({}, 0), kInvalidUIDRef);
    EXPECT_EQ(InSequence([&] {
                  return CreatePathItemFromPoints({{-90000, -90000}}, 0);
              }),
              kInvalidUIDRef);
    EXPECT_EQ(InSequence([&] { return CreatePathItemFromPoints(triangle, 7); }), kInvalidUIDRef);
    // Compares the saved document from before and after the three refused calls, so a half-made
    // item left behind by one of them would show.
    EXPECT_EQ(Saved(), before);
    K2Vector<K2Vector<PMPoint>> none;
    FlattenPathToPoints(kInvalidUIDRef, none, 0.5);
    EXPECT_TRUE(none.empty());
}

TEST_F(TilingBuildersTest, PagesUnderPointsAndTheSelectionWithoutItsKey) {
    // Starts at -1 so that the 0 expected below can only have been written by the call. The next
    // query passes null, as the index is optional.
    int32 index = -1;
    InterfacePtr<IPMUnknown> page(QueryPageAtPoint({300, 300}, &index));
    EXPECT_TRUE(page);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(QueryPageAtPoint({-90000, 0}, nullptr)));

    UIDList rest(db);
    UIDRef key;
    GetSelectionWithoutKeyItem(rest, key);
    EXPECT_EQ(key, kInvalidUIDRef);
    EXPECT_TRUE(rest.IsEmpty());
    const UIDRef x = b->Rect(PMRect(0, 0, 10, 10)), y = b->Rect(PMRect(20, 0, 30, 10)),
                 z = b->Rect(PMRect(40, 0, 50, 10));
    // The key is the middle item, so the remaining two must close up in selection order, x then z.
    // The list was checked empty just before, so the length of 2 counts this call's items alone.
    b->Select({x, y, z}, y);
    GetSelectionWithoutKeyItem(rest, key);
    EXPECT_EQ(key, y);
    ASSERT_EQ(rest.Length(), 2);
    EXPECT_EQ(rest.GetRef(0), x);
    EXPECT_EQ(rest.GetRef(1), z);
}

TEST(DrawingHelpers, RegularPolygonsAndRandomNumbers) {
    const auto square = RegularPolygonPoints({0, 0}, 10, 4);
    ASSERT_EQ(square.size(), 4u);
    // The second argument is the side length, so the radius is side / (2 sin(180° / n)): 10 / (2
    // sin 45°) = 7.0710678 for the square, and 10 / (2 sin 90°) = 5 for two points.
    const double r = 7.0710678118654755;
    const PMPoint want[] = {{r, 0}, {0, -r}, {-r, 0}, {0, r}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(square[i].X(), want[i].X(), 1e-9);
        EXPECT_NEAR(square[i].Y(), want[i].Y(), 1e-9);
    }
    const auto two = RegularPolygonPoints({0, 0}, 10, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].Y(), 5, 1e-9);
    EXPECT_NEAR(two[1].Y(), -5, 1e-9);
    EXPECT_TRUE(RegularPolygonPoints({0, 0}, 10, 0).empty());
    const auto pentagon = RegularPolygonPoints({3, 4}, 6, 5);
    // The wrapped index includes the closing side from the last corner to the first. The centre is
    // off the origin, but side lengths do not depend on it.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(std::hypot(pentagon[i].X() - pentagon[(i + 1) % 5].X(),
                               pentagon[i].Y() - pentagon[(i + 1) % 5].Y()),
                    6, 1e-9);

    EXPECT_EQ(RandomInRange(2, 2), 2);
    // The bounds are given in reverse on purpose: values must still lie between 1 and 5.
    double previous = RandomInRange(5, 1);
    bool varied = false;
    for (int i = 0; i < 50; ++i) {
        const double v = RandomInRange(5, 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 5);
        // Set as soon as one draw differs from the one before it, so a generator stuck on a single
        // value fails while an occasional repeat does not.
        varied |= v != previous;
        previous = v;
    }
    EXPECT_TRUE(varied);
}

} // namespace
