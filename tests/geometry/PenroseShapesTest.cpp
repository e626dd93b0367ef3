// The tiles after scaling: edges of the requested length, their corners, the
// area ratios of the golden tilings, and the pass counts and kept tiles of a
// 200 × 200 box.

#include "geometry/PenroseTilings.h"
#include "geometry/ShapeMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gtest_geo::Area;
using gtest_geo::Edges;
using gtest_geo::InteriorAngles;

// Its centre is (100, 100) and its half diagonal 141.42; the radii, pass counts and tile counts
// expected below depend on it.
const PMRect kBox(0, 0, 200, 200);
constexpr double kPhi = 1.618033988749895;

// Compares in order, so a tile with the right shape can still fail if it starts at another corner.
// The sizes are checked first because the loop indexes both lists; an ASSERT in a helper leaves
// only the helper, and the calling test goes on.
void ExpectSequence(const std::vector<double>& got, const std::vector<double>& want, double tol,
                    const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << what << " at " << i;
}

TEST(PenroseShapes, PlansPassesAsTheEdgeAsks) {
    // The box's half diagonal is the decagon's inner radius: 141.42 / cos 18° = 148.70. Even kite
    // passes start from that radius over φ² (56.80), odd ones from the radius over φ (91.90).
    const double rho = EnclosingDecagonRadius(kBox);
    EXPECT_NEAR(rho, 148.6992137840738, 1e-12);
    EXPECT_NEAR(KiteStartEdge(rho, PassParity::kEven), 56.79804556512932, 1e-12);
    EXPECT_NEAR(KiteStartEdge(rho, PassParity::kOdd), 91.90116821894449, 1e-12);
    EXPECT_NEAR(PentagonStartEdge(rho, PassParity::kOdd), 41.266195610652744, 1e-12);
    // PlanTiling works from a grown box with its own radius, so it is given a function of the
    // radius with the parity already bound. The parity is captured by value because the inner
    // lambda outlives this call.
    const auto kiteEdge = [](PassParity p) {
        return [p](double r) { return KiteStartEdge(r, p); };
    };
    const auto pentEdge = [](PassParity p) {
        return [p](double r) { return PentagonStartEdge(r, p); };
    };
    const struct {
        std::function<double(double)> start;
        // The number of passes that the start edge stands for: 1 when odd, 2 when even. Passes are
        // then added in pairs, which keeps the parity.
        int first;
        double size;
        int passes;
        double edge;
    } rows[] = {
        // The seed decagon surrounds the box grown by five tile edges on
        // every side, so the passes follow the edge and that margin.
        {kiteEdge(PassParity::kEven), 2, 60, 6, 33.146892675252765},
        {kiteEdge(PassParity::kOdd), 1, 60, 5, 53.63279897000392},
        {kiteEdge(PassParity::kEven), 2, 30, 6, 20.716807922032974},
        {kiteEdge(PassParity::kOdd), 1, 30, 7, 12.803691434219463},
        {kiteEdge(PassParity::kEven), 2, 56.79804556512932, 6, 31.820207175206413},
        {pentEdge(PassParity::kOdd), 1, 45, 5, 19.567134599837928},
        {pentEdge(PassParity::kOdd), 1, 30, 5, 15.051641999875327},
        {pentEdge(PassParity::kOdd), 1, 12, 5, 9.633050879920212},
        {pentEdge(PassParity::kEven), 2, 30, 4, 24.354068342293722},
        {pentEdge(PassParity::kEven), 2, 25.503911473785116, 4, 22.16410739748492},
        {pentEdge(PassParity::kEven), 2, 25.5, 4, 22.162202191487285},
        {pentEdge(PassParity::kEven), 2, 5, 6, 4.651213171209196},
    };
    // Row one: edge 60 makes a margin of 300, a box 800 wide and a radius of 594.80. The start
    // edge is 594.80 / φ² = 227.19 at two passes, and each further pair divides it by φ²: 86.78 at
    // four, 33.15 at six, the first below 60.
    for (const auto& row : rows) {
        const auto plan = PlanTiling(kBox, row.size, row.start, row.first, 1);
        ASSERT_TRUE(plan);
        const double m = 5 * row.size;
        EXPECT_EQ(plan->seedBox, PMRect(-m, -m, 200 + m, 200 + m)) << row.size;
        EXPECT_EQ(plan->passes, row.passes) << row.size;
        EXPECT_NEAR(plan->edge, row.edge, 1e-9) << row.size;
        // In every row the planned edge is shorter than the requested one, so the scale enlarges:
        // 60 / 33.147 is about 1.81.
        EXPECT_NEAR(plan->scale, row.size / row.edge, 1e-12);
    }
}

TEST(PenroseShapes, KitesAndDartsHaveTheirEdgesAndCorners) {
    const double L = 7.5;
    TileList kites, darts;
    const TileList all = BuildKiteDartTilingInBox(kBox, L, PassParity::kOdd, &kites, &darts);
    // With an empty list the loops below would pass without testing anything, and the area check
    // would index past the end.
    ASSERT_FALSE(kites.empty());
    ASSERT_FALSE(darts.empty());
    EXPECT_EQ(all.size(), kites.size() + darts.size());
    // The returned list is the kites followed by the darts, each in the order of its own list.
    EXPECT_TRUE(std::equal(kites.begin(), kites.end(), all.begin()));
    EXPECT_TRUE(std::equal(darts.begin(), darts.end(), all.begin() + kites.size()));
    for (const auto& kite : kites) {
        // Corner 1, of 144°, lies between the two short edges, and corner 3 between the two long
        // ones.
        ExpectSequence(Edges(kite), {L, L, kPhi * L, kPhi * L}, 1e-9, "kite edges");
        ExpectSequence(InteriorAngles(kite), {72, 144, 72, 72}, 1e-7, "kite corners");
    }
    for (const auto& dart : darts) {
        // A dart starts at its reflex corner, where short edges 3 and 0 meet; the long edges meet
        // at corner 2. The corners still add up to 360: 216 + 36 + 72 + 36.
        ExpectSequence(Edges(dart), {L, kPhi * L, kPhi * L, L}, 1e-9, "dart edges");
        ExpectSequence(InteriorAngles(dart), {216, 36, 72, 36}, 1e-7, "dart corners");
    }
    // One pair is enough here, since the loops have measured every kite and every dart against the
    // same edges and corners.
    EXPECT_NEAR(Area(kites[0]) / Area(darts[0]), kPhi, 1e-9);
}

TEST(PenroseShapes, RhombusesHaveTheirEdgesAndCorners) {
    const double L = 9;
    TileList thin, thick;
    const TileList all = BuildRhombusTilingInBox(kBox, L, PassParity::kEven, &thin, &thick);
    EXPECT_EQ(all.size(), thin.size() + thick.size());
    ASSERT_FALSE(thin.empty());
    for (const auto& r : thin) {
        ExpectSequence(Edges(r), {L, L, L, L}, 1e-9, "thin edges");
        // Thin rhombuses start at a sharp corner, thick ones at a blunt corner.
        ExpectSequence(InteriorAngles(r), {36, 144, 36, 144}, 1e-7, "thin corners");
    }
    for (const auto& r : thick) {
        ExpectSequence(Edges(r), {L, L, L, L}, 1e-9, "thick edges");
        ExpectSequence(InteriorAngles(r), {108, 72, 108, 72}, 1e-7, "thick corners");
    }
    // Rhombuses of one edge have areas L² sin 36° and L² sin 72°: 47.61 and 77.04 for L = 9, a
    // ratio of φ.
    EXPECT_NEAR(Area(thick[0]) / Area(thin[0]), kPhi, 1e-9);
}

TEST(PenroseShapes, KeptTilesOfA200Box) {
    const struct {
        bool rhombus;
        PassParity parity;
        double size;
        // Kites and darts, or thin and thick rhombuses, in the order of the builders' output
        // lists.
        size_t first, second;
    } rows[] = {
        {false, PassParity::kEven, 60, 10, 5},
        {false, PassParity::kOdd, 60, 15, 5},
        {true, PassParity::kEven, 60, 10, 14},
        {true, PassParity::kOdd, 60, 5, 20},
    };
    for (const auto& row : rows) {
        TileList a, b;
        if (row.rhombus)
            BuildRhombusTilingInBox(kBox, row.size, row.parity, &a, &b);
        else
            BuildKiteDartTilingInBox(kBox, row.size, row.parity, &a, &b);
        EXPECT_EQ(a.size(), row.first) << row.rhombus << int(row.parity);
        EXPECT_EQ(b.size(), row.second) << row.rhombus << int(row.parity);
    }
}

TEST(PenroseShapes, PentagonTilesAreRegularAndOfTheRequestedEdge) {
    const double L = 6;
    PentagonTiles t;
    ASSERT_TRUE(BuildPentagonTilingInBox(kBox, L, PassParity::kOdd, t));
    const TileList joined = JoinPentagonTiles(t);
    // Joining neither merges nor drops a tile, so the six lists account for the whole result.
    EXPECT_EQ(joined.size(), t.rhombuses.size() + t.fanPentagons.size() + t.legPentagons.size() +
                                 t.basePentagons.size() + t.boats.size() + t.stars.size());
    for (const TileList* pentagons : {&t.fanPentagons, &t.legPentagons, &t.basePentagons})
        for (const auto& p : *pentagons) {
            // The skip applies to the leg pentagons as well, which is why the next loop separately
            // requires five corners of each of them.
            if (p.size() != 5) continue; // a partial fan at the rim of the decagon
            ExpectSequence(Edges(p), std::vector<double>(5, L), 1e-8, "pentagon edges");
            ExpectSequence(InteriorAngles(p), std::vector<double>(5, 108), 1e-6, "pentagon");
        }
    for (const auto& p : t.legPentagons)
        EXPECT_EQ(p.size(), 5u);
    for (const auto& r : t.rhombuses) {
        ExpectSequence(Edges(r), {L, L, L, L}, 1e-8, "rhombus edges");
        ExpectSequence(InteriorAngles(r), {36, 144, 36, 144}, 1e-6, "rhombus corners");
    }
    for (const auto& boat : t.boats) {
        ExpectSequence(Edges(boat), std::vector<double>(7, L), 1e-8, "boat edges");
        auto angles = InteriorAngles(boat);
        // The list begins and ends at the two 144° corners, so the closing edge is the boat's
        // base. The sum is that of any seven-sided polygon: 5 × 180 = 900.
        const std::vector<double> want{144, 36, 252, 36, 252, 36, 144};
        ExpectSequence(angles, want, 1e-6, "boat corners");
    }
    ASSERT_FALSE(t.stars.empty());
    for (const auto& star : t.stars) {
        // Twenty points, each corner twice: ten corners around the centre,
        // tips and inner corners alternating, every edge L.
        EXPECT_EQ(star.size(), 20u);
        // Keeps the first of each group of coinciding points. The 1e-7 limit is far below the edge
        // of 6, so two different corners cannot merge.
        K2Vector<PMPoint> corners;
        for (const PMPoint& p : star)
            if (std::none_of(corners.begin(), corners.end(),
                             [&](const PMPoint& q) { return gtest_geo::Length(p, q) < 1e-7; }))
                corners.push_back(p);
        // Stops here on any other count, because the mean below weights each corner by 0.1 and the
        // angle loop reads ten entries.
        ASSERT_EQ(corners.size(), 10u);
        PMPoint centre;
        for (const PMPoint& p : corners)
            centre = centre + p * 0.1;
        // Every corner of a star is visible from its centre, so sorting by direction restores the
        // outline. Where the sort starts depends on how the star is turned.
        std::sort(corners.begin(), corners.end(), [&](const PMPoint& a, const PMPoint& b) {
            return std::atan2(a.Y() - centre.Y(), a.X() - centre.X()) <
                   std::atan2(b.Y() - centre.Y(), b.X() - centre.X());
        });
        ExpectSequence(Edges(corners), std::vector<double>(10, L), 1e-8, "star edges");
        const auto angles = InteriorAngles(corners);
        // The first corner may be a tip or an inner corner, so each angle is compared with the
        // first of its own parity, and the smaller and larger of the two are then checked against
        // 36 and 252.
        for (size_t i = 0; i < 10; ++i)
            EXPECT_NEAR(angles[i], angles[i % 2], 1e-6);
        EXPECT_NEAR(std::min(angles[0], angles[1]), 36, 1e-6);
        EXPECT_NEAR(std::max(angles[0], angles[1]), 252, 1e-6);
    }
}

// A thick triangle's three children and a thin one's two cover it exactly.
TEST(PenroseShapes, ChildrenAddUpToTheirParent) {
    const auto wheel = BuildSeedWheel(kBox);
    const auto area = [](const RobinsonTriangle& t) { return Area({t.a, t.b, t.c}); };
    K2Vector<RobinsonTriangle> parents = wheel;
    for (int pass = 0; pass < 3; ++pass) {
        for (const RobinsonTriangle& parent : parents) {
            // Splitting one parent at a time ties the children to it; the call after the loop
            // splits the whole generation to make the next parents. The counts run 10, 20, 50,
            // 130.
            const auto children = SubdivideRobinsonTriangles({parent});
            ASSERT_EQ(children.size(), IsThinTriangle(parent) ? 2u : 3u);
            double sum = 0;
            for (const auto& c : children)
                sum += area(c);
            // The tolerance is relative because the triangles shrink with each pass.
            EXPECT_NEAR(sum, area(parent), 1e-9 * area(parent));
        }
        parents = SubdivideRobinsonTriangles(parents);
    }
    // Thick and thin triangles of one leg length differ in area by φ.
    RobinsonTriangle thin, thick;
    // Keeps the last triangle of each kind; any would do, as those of one generation share their
    // leg length.
    for (const auto& t : parents)
        (IsThinTriangle(t) ? thin : thick) = t;
    EXPECT_NEAR(area(thick) / area(thin), kPhi, 1e-9);
}

} // namespace

namespace {

// An edge far larger than the box makes the fewest passes and returns the few
// tiles that meet or contain the box, each of the requested edge.
TEST(PenroseShapes, AnEdgeLargerThanTheBoxGivesTheTilesAroundIt) {
    for (double size : {1e4, 1e7}) {
        TileList kites, darts;
        BuildKiteDartTilingInBox(kBox, size, PassParity::kOdd, &kites, &darts);
        EXPECT_EQ(kites.size(), 5u) << size; // the sun around the centre
        EXPECT_TRUE(darts.empty()) << size;
        // The tolerance grows with the edge, since rounding errors in doubles do too: it is 0.01
        // for an edge of 1e7.
        for (const auto& kite : kites)
            ExpectSequence(Edges(kite), {size, size, kPhi * size, kPhi * size}, 1e-9 * size,
                           "kite edges");
        PentagonTiles p;
        ASSERT_TRUE(BuildPentagonTilingInBox(kBox, size, PassParity::kEven, p));
        ASSERT_EQ(p.stars.size(), 1u) << size; // the star on the centre holds the box
        // One tile in the joined list means that the five other lists are empty.
        EXPECT_TRUE(JoinPentagonTiles(p).size() == 1u) << size;
    }
}

} // namespace
