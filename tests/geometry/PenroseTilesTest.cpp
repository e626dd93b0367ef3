// The tiles of the grown pentagon tiling: their outlines and transforms, the
// novelty test, and what each growth step appends to the queue.

#include "geometry/Boat.h"
#include "geometry/Pentagon.h"
#include "geometry/Rhombus.h"
#include "geometry/ShapeMeasures.h"
#include "geometry/Star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gtest_geo::Edges;
using gtest_geo::InteriorAngles;

// Far larger than any tile: every tile meets it.
const PMRect kWide(-10000, -10000, 10000, 10000);

struct Appended {
    int16_t kind;
    double rotation;
};

std::vector<Appended> Contents(const TileQueue& queue) {
    std::vector<Appended> out;
    for (const auto& tile : queue)
        out.push_back({tile->kind, tile->rotation});
    return out;
}

void ExpectContents(const TileQueue& queue, const std::vector<Appended>& expected) {
    const auto got = Contents(queue);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << "tile " << i;
        EXPECT_NEAR(got[i].rotation, expected[i].rotation, 1e-9) << "tile " << i;
    }
}

class PenroseTilesTest : public ::testing::Test {
protected:
    void SetUp() override { PlacedVertexSet().Clear(); }
    void TearDown() override { PlacedVertexSet().Clear(); }
};

constexpr int16_t P = PenrosePic::kPentagon, S = PenrosePic::kStar, B = PenrosePic::kBoat,
                  R = PenrosePic::kRhombus;

TEST_F(PenroseTilesTest, OutlinesHaveTheCommonEdgeAndTheirClassesAngles) {
    const PMPoint c(50, 80);
    const struct {
        PenrosePic tile;
        int16_t kind;
        std::vector<double> angles;
        bool counterClockwise;
    } rows[] = {
        {Pentagon(c, 10), P, {108, 108, 108, 108, 108}, true},
        {Star(c, 10), S, {36, 252, 36, 252, 36, 252, 36, 252, 36, 252}, true},
        {Boat(c, 10), B, {36, 252, 36, 252, 36, 144, 144}, true},
        {Rhombus(c, 10), R, {144, 36, 144, 36}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(row.tile.kind, row.kind);
        EXPECT_EQ(row.tile.rotation, 0);
        for (double e : Edges(row.tile.points))
            EXPECT_NEAR(e, 10, 1e-9);
        const auto angles = InteriorAngles(row.tile.points);
        ASSERT_EQ(angles.size(), row.angles.size());
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], row.angles[i], 1e-9) << "corner " << i;
        EXPECT_EQ(ComputePolygonArea(row.tile.points) > 0, row.counterClockwise);
    }
    // Vertex 1 of a pentagon and tip 2 of a star lie straight above the centre.
    EXPECT_NEAR(Pentagon(c, 10).points[1].X(), 50, 1e-12);
    EXPECT_LT(Pentagon(c, 10).points[1].Y(), 80);
    EXPECT_NEAR(Star(c, 10).points[2].X(), 50, 1e-12);
    EXPECT_NEAR(Star(c, 10).points[2].Y(), 80 - 13.763819204711736, 1e-9);
    // The boat is the star without its arms at tips 6 and 8.
    const auto star = StarPoints(c, 10);
    EXPECT_EQ(BoatPoints(c, 10),
              (K2Vector<PMPoint>{star[0], star[1], star[2], star[3], star[4], star[5], star[9]}));
    EXPECT_EQ(RhombusPoints(c, 10, 144, true), RhombusPoints(c, 10, 36, true));
    const auto counter = RhombusPoints(c, 10, 36, false);
    EXPECT_LT(counter[1].Y(), 80) << "counter-clockwise: the second corner is the top";
}

TEST_F(PenroseTilesTest, RotateTurnsAboutTheCentreCounterClockwiseAndMoveByCarriesIt) {
    Boat boat(PMPoint(0, 0), 10);
    const PMPoint tip = boat.points[2]; // straight above the star's centre
    boat.Rotate(90);
    EXPECT_EQ(boat.rotation, 90);
    // A quarter turn counter-clockwise on the page takes "up" to "left".
    EXPECT_NEAR(boat.points[2].X(), tip.Y(), 1e-9);
    EXPECT_NEAR(boat.points[2].Y(), 0, 1e-9);
    EXPECT_EQ(boat.center, PMPoint(0, 0)) << "a boat turns about its star's centre";
    boat.MoveBy(PMPoint(3, -4));
    EXPECT_EQ(boat.center, PMPoint(3, -4));
    EXPECT_NEAR(boat.points[2].X(), tip.Y() + 3, 1e-9);
    // Too small a star has parallel diagonals: its inner corners fall on its centre.
    const auto tiny = StarPoints(PMPoint(100, 100), 1e-5);
    EXPECT_EQ(tiny[1], PMPoint(100, 100));
    EXPECT_EQ(tiny[9], PMPoint(100, 100));
    // Far out on the pasteboard the star keeps its shape.
    const auto far = StarPoints(PMPoint(-30000.123, 20000.456), 8);
    for (double e : Edges(far))
        EXPECT_NEAR(e, 8, 1e-9);
}

TEST_F(PenroseTilesTest, NoveltyLooksAtEveryVertexExceptOfPentagons) {
    const Boat boat(PMPoint(20, 20), 10);
    const Pentagon pentagon(PMPoint(20, 20), 10);
    EXPECT_TRUE(IsNewTile(boat));
    PlacedVertexSet().Insert(boat.points[6]);
    EXPECT_FALSE(IsNewTile(boat)) << "one placed vertex of seven";
    for (const PMPoint& p : pentagon.points)
        PlacedVertexSet().Insert(p);
    EXPECT_TRUE(IsNewTile(pentagon));
    PenrosePic empty(PMPoint(0, 0), 10, {});
    EXPECT_TRUE(IsNewTile(empty));
}

TEST_F(PenroseTilesTest, StarSeedPlacesPentagonsAtEveryVertexAndBoatsAtEveryNotch) {
    auto seed = std::make_shared<Star>(PMPoint(0, 0), 10);
    TileQueue queue;
    seed->GrowStarSeed(kWide, queue);
    ExpectContents(queue, {{P, 108},
                           {P, 144},
                           {B, -36},
                           {P, 180},
                           {P, 216},
                           {B, 36},
                           {P, 252},
                           {P, 288},
                           {B, 108},
                           {P, 324},
                           {P, 0},
                           {B, 180},
                           {P, 36},
                           {P, 72},
                           {B, 252}});
    // The star and its five boats are recorded.
    EXPECT_EQ(PlacedVertexSet().Size(), 10u + 5 * 7);
    // The notch pentagon shares the two star edges at the notch.
    const PenrosePic& notch = *queue[1];
    EXPECT_TRUE(PointEqual(notch.points[1], seed->points[1]));
    // A seed placed before, or outside the container, grows nothing.
    TileQueue again;
    seed->GrowStarSeed(kWide, again);
    EXPECT_TRUE(again.empty());
    PlacedVertexSet().Clear();
    seed->GrowStarSeed(PMRect(500, 500, 600, 600), again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(PlacedVertexSet().Size(), 0u);
}

TEST_F(PenroseTilesTest, StarStepsPlaceBoatsAtTheirOwnNotches) {
    const Star star(PMPoint(0, 0), 10);
    TileQueue starRun, pentagonRun;
    Star(star).GrowStarTiling(kWide, starRun);
    PlacedVertexSet().Clear();
    Star(star).GrowPentagonTiling(kWide, pentagonRun);
    std::vector<int16_t> kinds;
    for (const auto& t : starRun)
        kinds.push_back(t->kind);
    EXPECT_EQ(kinds, (std::vector<int16_t>{P, P, B, P, P, P, P, P, P, B, P, P, B}));
    EXPECT_EQ(pentagonRun.size(), 15u);
    // Both steps put the boat's base on the notch pentagon's outer edge.
    const PenrosePic& pentagon = *pentagonRun[0 + 1];
    const PenrosePic& boat = *pentagonRun[2];
    EXPECT_TRUE(PointEqual(boat.points[6], pentagon.points[3]));
    EXPECT_TRUE(PointEqual(boat.points[5], pentagon.points[4]));
    EXPECT_TRUE(PointEqual(starRun[2]->points[5], starRun[1]->points[4]));
    EXPECT_TRUE(PointEqual(starRun[2]->points[6], starRun[1]->points[3]));
}

TEST_F(PenroseTilesTest, StarStepsReduceWholeTurnsOfTheirAngles) {
    Star star(PMPoint(0, 0), 10);
    star.Rotate(288); // the first pentagon at 396: 36
    TileQueue queue;
    star.GrowStarTiling(kWide, queue);
    EXPECT_NEAR(queue[0]->rotation, 36, 1e-12);
    EXPECT_NEAR(queue[2]->rotation, 252, 1e-12) << "boat at 288 + 36 − 72";
    Star nearlyFull(PMPoint(0, 0), 10);
    nearlyFull.Rotate(251.999999995); // 359.999999995 drops its fraction: 359
    TileQueue wrapped;
    nearlyFull.GrowStarTiling(kWide, wrapped);
    EXPECT_EQ(wrapped[0]->rotation, 359);
}

TEST_F(PenroseTilesTest, PentagonSeedPlacesABoatBeyondEachEdgePointingAtIt) {
    auto seed = std::make_shared<Pentagon>(PMPoint(0, 0), 10);
    TileQueue queue;
    seed->GrowPentagonSeed(kWide, queue);
    ExpectContents(queue, {{B, 144}, {B, 216}, {B, 288}, {B, 360}, {B, 432}});
    for (const auto& boat : queue) {
        // The middle tip is the nearest vertex to the seed, one pentagon away.
        const double tip = gtest_geo::Length(boat->points[2], seed->center);
        for (const PMPoint& p : boat->points)
            EXPECT_GE(gtest_geo::Length(p, seed->center), tip - 1e-9);
    }
    EXPECT_TRUE(PlacedVertexSet().Find(queue[0]->points[0]));
    EXPECT_FALSE(PlacedVertexSet().Find(seed->points[0])) << "the seed's vertices are not kept";
    TileQueue none;
    std::make_shared<Pentagon>(PMPoint(0, 0), 10)->GrowPentagonSeed(PMRect(50, 50, 60, 60), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PenroseTilesTest, BoatStepsPlaceNotchPentagonsRhombusesAndStars) {
    const struct {
        double r;
        bool pentagonRun;
        std::vector<Appended> expected;
    } rows[] = {
        {0, false, {{P, 0}, {R, 36}, {S, 72}, {P, 36}, {P, 72}, {R, -36}}},
        {0, true, {{P, 0}, {S, 36}, {R, 36}, {S, 72}, {P, 36}, {P, 72}, {R, -36}}},
        {324, false, {{P, 324}, {R, 360}, {S, 396}, {P, 0}, {P, 36}, {R, 288}}},
        {324, true, {{P, 324}, {S, 360}, {R, 360}, {S, 396}, {P, 0}, {P, 36}, {R, 288}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.r);
        PlacedVertexSet().Clear();
        Boat boat(PMPoint(0, 0), 10);
        boat.Rotate(row.r);
        TileQueue queue;
        if (row.pentagonRun)
            boat.GrowPentagonTiling(kWide, queue);
        else
            boat.GrowStarTiling(kWide, queue);
        ExpectContents(queue, row.expected);
    }
    // The notch pentagons fill the notches: vertices 4, 3, 2 on boat vertices 0, 1, 2.
    PlacedVertexSet().Clear();
    TileQueue queue;
    Boat(PMPoint(0, 0), 10).GrowStarTiling(kWide, queue);
    const Boat boat(PMPoint(0, 0), 10);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(PointEqual(queue[0]->points[4 - k], boat.points[k])) << k;
    // The right rhombus's obtuse corner sits where P0 and P1 meet.
    EXPECT_TRUE(PointEqual(queue[1]->points[2], queue[0]->points[1]));
    EXPECT_TRUE(PointEqual(queue[1]->points[2], queue[3]->points[4]));
}

TEST_F(PenroseTilesTest, ARhombusPlacedBeforeGivesWayToItsFlankingPentagons) {
    // Record both rhombuses of a boat first: every rhombus step finds them placed.
    TileQueue first;
    Boat(PMPoint(0, 0), 10).GrowStarTiling(kWide, first);
    PlacedVertexSet().Clear();
    for (const auto& tile : first)
        if (tile->kind == R)
            for (const PMPoint& p : tile->points)
                PlacedVertexSet().Insert(p);
    TileQueue queue;
    Boat(PMPoint(0, 0), 10).GrowStarTiling(kWide, queue);
    ExpectContents(queue, {{P, 0}, {P, 72}, {P, 36}, {P, 36}, {P, 72}, {P, 0}, {P, -36}});
    // The pentagon beyond P1 comes twice, once from each rhombus.
    EXPECT_TRUE(PointEqual(queue[1]->center, queue[5]->center));

    // In a pentagon-seeded run no flanking pentagon takes the seed's place;
    // 2e-8 away is another place.
    const PMPoint beyondP1 = queue[1]->center;
    const struct {
        PMPoint centre;
        size_t atCentre;
    } rows[] = {{beyondP1, 0}, {PMPoint(beyondP1.X() + 2e-8, beyondP1.Y()), 2}};
    for (const auto& row : rows) {
        TilingCenter() = row.centre;
        TileQueue pentagonRun;
        Boat(PMPoint(0, 0), 10).GrowPentagonTiling(kWide, pentagonRun);
        size_t atCentre = 0;
        for (const auto& t : pentagonRun)
            atCentre += std::fabs(t->center.X() - beyondP1.X()) < 1e-6 &&
                        std::fabs(t->center.Y() - beyondP1.Y()) < 1e-6;
        EXPECT_EQ(atCentre, row.atCentre);
    }
}

TEST_F(PenroseTilesTest, ANotchPentagonOutsideTheContainerStopsItsPass) {
    // A container to the left of the boat: P0 at the right notch misses it,
    // so neither the right rhombus nor its star is tried.
    const Boat probe(PMPoint(0, 0), 10);
    const PMRect left(-100, -100, probe.points[3].X(), 100);
    TileQueue queue;
    Boat(PMPoint(0, 0), 10).GrowStarTiling(left, queue);
    for (const auto& t : queue)
        EXPECT_NE(t->kind, S);
    EXPECT_FALSE(queue.empty());
}

} // namespace
