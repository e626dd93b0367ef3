// The dialog's small shapes and measures, with the values they must give.

#include "geometry/ShapeHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares point by point, so the order of the corners is part of what is expected.
void ExpectPoints(const K2Vector<PMPoint>& got, const K2Vector<PMPoint>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X(), want[i].X(), 1e-12) << i;
        EXPECT_NEAR(got[i].Y(), want[i].Y(), 1e-12) << i;
    }
}

double Distance(const PMPoint& a, const PMPoint& b) {
    return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

} // namespace

// Exact comparison is intended: the results keep the last-digit error of the radian conversion and
// are not snapped to 0.5 or 0.
TEST(ShapeHelpers, DegreesAreNotRounded) {
    EXPECT_EQ(SinDegrees(30), 0.49999999999999994);
    EXPECT_EQ(CosDegrees(60), 0.5000000000000001);
    EXPECT_EQ(CosDegrees(90), 6.123233995736766e-17);
}

TEST(ShapeHelpers, KiteAndDartShareTheirShortSidesAndFillAThickRhomb) {
    // The last corner is the given point, where the kite has 144° and the dart the remaining 216°;
    // the tip lies 10φ above it.
    ExpectPoints(BuildPenroseKite({0, 0}, 10), {{9.510565162951535, -3.090169943749474},
                                                {0, -16.180339887498945},
                                                {-9.510565162951535, -3.090169943749474},
                                                {0, 0}});
    ExpectPoints(BuildPenroseDart({0, 0}, 10), {{9.510565162951535, -3.090169943749474},
                                                {0, 0},
                                                {-9.510565162951535, -3.090169943749474},
                                                {0, 10}});
    const auto dart = BuildPenroseDart({50, 70}, 10);
    const auto kite = BuildPenroseKite({50, 70}, 10);
    // The rhomb: kite tip, right corner, dart tip, left corner; all sides φ × 10.
    for (const auto& [a, b] : {std::pair{kite[1], kite[0]}, std::pair{kite[0], dart[3]},
                               std::pair{dart[3], kite[2]}, std::pair{kite[2], kite[1]}})
        EXPECT_NEAR(Distance(a, b), 16.180339887498949, 1e-9);
    // Size 0 collapses the kite onto its point.
    ExpectPoints(BuildPenroseKite({3, 4}, 0), {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
}

TEST(ShapeHelpers, GoldenSectionArcCentreAndTurns) {
    const PMPoint g = GoldenSectionPoint({10, 0}, {0, 0});
    // The longer part, 0.618 of the distance, lies on the side of the second point, so the order
    // of the arguments matters.
    EXPECT_NEAR(g.X(), 6.180339887498948, 1e-12);
    EXPECT_EQ(g.Y(), 0);
    const PMPoint half = GetArcCenter({0, 0}, {10, 0}, 180);
    EXPECT_NEAR(half.X(), 5, 1e-12);
    EXPECT_NEAR(half.Y(), 0, 1e-12);
    // The centre is 5 / tan 45° = 5 from the middle of the chord, towards negative y for a chord
    // running right; a half turn puts it on the chord.
    const PMPoint quarter = GetArcCenter({0, 0}, {10, 0}, 90);
    EXPECT_NEAR(quarter.X(), 5, 1e-12);
    EXPECT_NEAR(quarter.Y(), -5, 1e-12);
    EXPECT_TRUE(IsPositiveTurn({0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(IsPositiveTurn({0, 0}, {0, 1}, {1, 0}));
    // Points on one line have a cross product of 0, which does not count as positive.
    EXPECT_FALSE(IsPositiveTurn({0, 0}, {1, 1}, {2, 2}));
}
