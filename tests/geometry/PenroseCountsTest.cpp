// Tile counts of every subdivision builder per number of passes, before the
// box test, and the same counts wherever the box stands on the pasteboard.

#include "geometry/PenroseTilings.h"

#include <gtest/gtest.h>

namespace {

// Checks how many tiles and records come out of the subdivided seed wheel after a given number of
// passes. Each test subdivides a wheel for a box, hands the resulting triangles to a gathering or
// cutting function and compares the sizes with a table. The last test repeats some table rows with
// boxes far from the origin, where rounding is coarser, and expects the same numbers.
const PMRect kBox(0, 0, 200, 200);

struct KiteDartRow {
    int passes;
    size_t kites, darts;
};

TEST(PenroseCounts, KitesAndDartsPerPass) {
    const KiteDartRow rows[] = {{1, 5, 0},     {2, 10, 5},    {3, 25, 10},   {4, 60, 35},
                                {5, 165, 100}, {6, 440, 265}, {7, 1155, 700}};
    for (const auto& row : rows) {
        const KiteDartTiles tiles = GatherKitesAndDarts(SubdividedSeedWheel(kBox, row.passes));
        EXPECT_EQ(tiles.kites.size(), row.kites) << row.passes << " passes";
        EXPECT_EQ(tiles.darts.size(), row.darts) << row.passes << " passes";
    }
}

TEST(PenroseCounts, ThinAndThickRhombusesPerPass) {
    // The row type is borrowed: kites holds the thin count and darts the thick one. Thin counts
    // equal the kite counts at the same pass, and thick counts equal the dart counts one pass
    // later, for example 265 at pass 5 and at pass 6.
    const KiteDartRow rows[] = {{1, 5, 5},     {2, 10, 10},   {3, 25, 35},    {4, 60, 100},
                                {5, 165, 265}, {6, 440, 700}, {7, 1155, 1855}};
    for (const auto& row : rows) {
        const RhombusTiles tiles = GatherRhombuses(SubdividedSeedWheel(kBox, row.passes));
        EXPECT_EQ(tiles.thin.size(), row.kites) << row.passes << " passes";
        EXPECT_EQ(tiles.thick.size(), row.darts) << row.passes << " passes";
    }
}

TEST(PenroseCounts, RecordsAndPiecesPerPass) {
    const struct {
        int passes;
        size_t records, pieces;
    } rows[] = {{1, 20, 90}, {2, 50, 230}, {4, 340, 1570}, {5, 890, 4110}};
    // Record counts are ten times every second Fibonacci number: 2, 5, 34 and 89 for the passes
    // listed. Piece counts fit 4 pieces for a thin triangle and 5 for a thick one: after one pass,
    // 10 × 4 + 10 × 5 = 90.
    for (const auto& row : rows) {
        const auto records = SubdividedSeedWheel(kBox, row.passes);
        EXPECT_EQ(records.size(), row.records);
        // The predicted count takes only the number of passes, so it must agree with the list
        // actually built.
        EXPECT_EQ(RecordsAfterPasses(row.passes), row.records);
        size_t pieces = 0;
        for (const RobinsonTriangle& t : records)
            pieces += CutRobinsonTriangle(t).size();
        EXPECT_EQ(pieces, row.pieces) << row.passes << " passes";
    }
}

// The rows are filled by position, so reordering these fields means reordering the numbers in the
// table too.
struct PentagonRow {
    int passes;
    size_t stars, fans, legs, bases, boats, rhombuses;
};

TEST(PenroseCounts, PentagonTilingByClass) {
    const PentagonRow rows[] = {{2, 1, 5, 25, 10, 5, 10}, {3, 5, 16, 60, 35, 10, 25}};
    for (const auto& row : rows) {
        const PentagonTiles t = GatherPentagonTiling(SubdividedSeedWheel(kBox, row.passes));
        EXPECT_EQ(t.stars.size(), row.stars) << row.passes << " passes";
        EXPECT_EQ(t.fanPentagons.size(), row.fans) << row.passes << " passes";
        EXPECT_EQ(t.legPentagons.size(), row.legs) << row.passes << " passes";
        EXPECT_EQ(t.basePentagons.size(), row.bases) << row.passes << " passes";
        EXPECT_EQ(t.boats.size(), row.boats) << row.passes << " passes";
        EXPECT_EQ(t.rhombuses.size(), row.rhombuses) << row.passes << " passes";
    }
}

// Far from the origin the points of one vertex straddle many steps of any
// truncating hash; tolerance-equal points must still be one key.
TEST(PenroseCounts, SameCountsAnywhereOnThePasteboard) {
    for (const PMPoint& at : {PMPoint(-30000, 20000), PMPoint(30000, -30000),
                              PMPoint(-30000, -30000), PMPoint(30000.123456789, 30000.987654321)}) {
        // The same size as kBox, so that only the position differs from the tests above.
        const PMRect box(at.X(), at.Y(), at.X() + 200, at.Y() + 200);
        const auto records = SubdividedSeedWheel(box, 5);
        const KiteDartTiles kd = GatherKitesAndDarts(records);
        EXPECT_EQ(kd.kites.size(), 165u);
        EXPECT_EQ(kd.darts.size(), 100u);
        const RhombusTiles rh = GatherRhombuses(records);
        EXPECT_EQ(rh.thin.size(), 165u);
        EXPECT_EQ(rh.thick.size(), 265u);
        // Three passes, to match the second row of the pentagon table.
        const PentagonTiles p = GatherPentagonTiling(SubdividedSeedWheel(box, 3));
        EXPECT_EQ(p.stars.size(), 5u);
        EXPECT_EQ(p.fanPentagons.size(), 16u);
        // Only the sum of the two classes is compared here: 60 + 35 = 95.
        EXPECT_EQ(p.legPentagons.size() + p.basePentagons.size(), 95u);
        EXPECT_EQ(p.boats.size(), 10u);
        EXPECT_EQ(p.rhombuses.size(), 25u);
    }
}

} // namespace
