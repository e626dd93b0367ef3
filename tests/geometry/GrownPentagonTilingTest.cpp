// The pentagon tiling grown from a star or a pentagon seed over the selected
// item's box: its order, its lists by class, its shared state and its limits.

#include "geometry/PenrosePic.h"
#include "geometry/PenroseTilings.h"
#include "geometry/ShapeMeasures.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Each test starts with one 200 by 120 rectangle in the model and a handle on the UI services,
// whose record shows which alerts were raised. The rectangle isn't selected here. Tests of the
// selection-driven builders select it themselves, while tests that pass a box straight to
// GrowPentagonTilingInBox need no selection.
class GrownPentagonTilingTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        ui = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        item = b->Rect(PMRect(100, 100, 300, 220));
    }
    void TearDown() override {
        // Let go before the base teardown runs, the reverse of the order in SetUp.
        ui.reset();
        ModelFixture::TearDown();
    }
    // Copies the message texts in record order, so comparing the result with a vector checks the
    // number of alerts as well as their wording.
    std::vector<std::string> Alerts() const {
        std::vector<std::string> texts;
        for (const auto& shown : ui->Record())
            texts.push_back(shown.message);
        return texts;
    }
    InterfacePtr<IUIServices> ui;
    UIDRef item;
};

// Averages the vertices, which gives the centre of a regular pentagon or star but not the area
// centroid of an arbitrary outline. The outline must not be empty, or both divisions are 0/0.
PMPoint Centroid(const K2Vector<PMPoint>& outline) {
    double x = 0, y = 0;
    for (const PMPoint& p : outline) {
        x += p.X();
        y += p.Y();
    }
    return PMPoint(x / outline.size(), y / outline.size());
}

using Builder = TileList (*)(const PMReal&, TileList*, TileList*, TileList*, TileList*);

TEST_F(GrownPentagonTilingTest, NothingSelectedLeavesEveryListAsItWas) {
    for (Builder build : {BuildPenroseFromStar, BuildPenroseFromPentagon}) {
        // The one-point outline is a marker: its list would change size if a refused build cleared
        // it or added to it.
        TileList stars{{{1, 1}}}, pentagons;
        EXPECT_TRUE(build(10, &stars, &pentagons, nullptr, nullptr).empty());
        EXPECT_EQ(stars.size(), 1u);
        EXPECT_TRUE(pentagons.empty());
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(GrownPentagonTilingTest, TheSeedComesFirstAndEveryClassHasItsList) {
    b->Select({item});
    const struct {
        Builder build;
        size_t seedSize;
        // Indexes lists below, which follows the builders' argument order.
        int seedList; // 0 stars, 1 pentagons
    } rows[] = {{BuildPenroseFromStar, 10, 0}, {BuildPenroseFromPentagon, 5, 1}};
    for (const auto& row : rows) {
        TileList lists[4];
        const TileList all = row.build(12, &lists[0], &lists[1], &lists[2], &lists[3]);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].size(), row.seedSize);
        // The box runs from 100 to 300 across and from 100 to 220 down, so its centre is (200,
        // 160).
        EXPECT_TRUE(PointEqual(Centroid(all[0]), PMPoint(200, 160)));
        EXPECT_EQ(lists[row.seedList][0], all[0]);
        // Vertex counts in the same order as lists; the third class is the boats.
        const size_t sizes[] = {10, 5, 7, 4};
        size_t total = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(lists[k].empty()) << "class " << k;
            for (const auto& outline : lists[k])
                EXPECT_EQ(outline.size(), sizes[k]) << "class " << k;
            total += lists[k].size();
        }
        // Together with the size checks, this shows that no tile is missing from the class lists
        // or entered twice.
        EXPECT_EQ(total, all.size());
        // One list for two classes gathers both in placing order.
        TileList starsAndBoats;
        // The same pointer goes in for two classes, so the build has to append to it; starting it
        // over for the second class would lose the first. The null lists are simply skipped.
        row.build(12, &starsAndBoats, nullptr, &starsAndBoats, nullptr);
        EXPECT_EQ(starsAndBoats.size(), lists[0].size() + lists[2].size());
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(GrownPentagonTilingTest, RunsStartAfreshAndTheSeedCentreIsKept) {
    b->Select({item});
    // Moves the shared centre away from the expected value, so a value left by an earlier run
    // can't satisfy the check below.
    TilingCenter() = PMPoint(0, 0);
    const TileList first = BuildPenroseFromPentagon(9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(PlacedVertexSet().Size(), 0u) << "emptied after the run";
    EXPECT_EQ(TilingCenter(), PMPoint(200, 160));
    // Exact equality covers order too. Placed vertices left over from the first run could make
    // this one skip tiles.
    EXPECT_EQ(BuildPenroseFromPentagon(9, nullptr, nullptr, nullptr, nullptr), first);
    const TileList star = BuildPenroseFromStar(9, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(BuildPenroseFromStar(9, nullptr, nullptr, nullptr, nullptr), star);
    EXPECT_EQ(TilingCenter(), PMPoint(200, 160)) << "a star-seeded run leaves it";
}

// Two tiles can place the same pentagon; the tiling holds it once, and every
// tile it holds meets the box.
TEST_F(GrownPentagonTilingTest, EveryPentagonOnceAndEveryTileMeetsTheBox) {
    const PMRect box(100, 100, 300, 220);
    for (GrowthSeed seed : {GrowthSeed::kStar, GrowthSeed::kPentagon}) {
        TileList pentagons;
        const TileList all =
            GrowPentagonTilingInBox(box, 7, seed, nullptr, &pentagons, nullptr, nullptr);
        // Keyed by centre, since two copies of a pentagon may list their vertices from different
        // starting corners. Find has to come before Insert, or each pentagon would match itself.
        PointSet centres;
        for (const auto& p : pentagons) {
            EXPECT_FALSE(centres.Find(Centroid(p))) << "a pentagon placed twice";
            centres.Insert(Centroid(p));
        }
        const GeoPolygon boxPolygon = MakePolygon({{100, 220}, {300, 220}, {300, 100}, {100, 100}});
        for (const auto& tile : all)
            EXPECT_TRUE(PolygonWithinEither(MakePolygon(tile), boxPolygon));
        // Tile area adds up to at least the box: nothing is left uncovered.
        double area = 0;
        for (const auto& tile : all)
            area += gtest_geo::Area(tile);
        // The box area is 24000. The sum has to exceed it because tiles crossing the border count
        // in full.
        EXPECT_GT(area, 200.0 * 120.0);
    }
}

// Requests that would build nothing useful, or run without end, are refused
// with an alert before any tile is placed.
TEST_F(GrownPentagonTilingTest, RunawayRequestsAreRefusedWithAnAlert) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has its own row because a test such as edge <= 0 is false for it. The last two rows show
    // that size relative to the box matters, not the edge alone: 200 / 0.05 is 4000 edges along a
    // side, and 1e6 / 500 is still 2000.
    const struct {
        PMRect box;
        double edge;
        const char* alert;
    } rows[] = {
        {PMRect(0, 0, 200, 200), 0, "Enter an edge length greater than 0."},
        {PMRect(0, 0, 200, 200), nan, "Enter an edge length greater than 0."},
        {PMRect(50, 50, 50, 50), 10, "The selected item has no size to cover with tiles."},
        {PMRect(0, 0, 200, 200), 0.05,
         "The edge length is too small for the selected item: the tiling would need too many "
         "tiles. Enter a larger edge length."},
        {PMRect(0, 0, 1e6, 1e6), 500,
         "The edge length is too small for the selected item: the tiling would need too many "
         "tiles. Enter a larger edge length."},
    };
    for (const auto& row : rows)
        for (GrowthSeed seed : {GrowthSeed::kStar, GrowthSeed::kPentagon}) {
            // The record builds up across calls, so it is emptied for each case to leave just that
            // case's alert.
            ui->ClearRecord();
            TileList stars;
            EXPECT_TRUE(
                GrowPentagonTilingInBox(row.box, row.edge, seed, &stars, nullptr, nullptr, nullptr)
                    .empty());
            EXPECT_TRUE(stars.empty());
            EXPECT_EQ(Alerts(), std::vector<std::string>{row.alert}) << row.edge;
        }
    // A large box at an edge that the bound allows still grows.
    ui->ClearRecord();
    // Here a side is 200 / 2 = 100 edges long, well below the refused ratios.
    EXPECT_FALSE(GrowPentagonTilingInBox(PMRect(0, 0, 200, 200), 2, GrowthSeed::kStar, nullptr,
                                         nullptr, nullptr, nullptr)
                     .empty());
    EXPECT_TRUE(Alerts().empty());
}

} // namespace
