// Wave paths: the points of sine and cosine waves.

#include "frame/document/WavePaths.h"

#include <gtest/gtest.h>

namespace {

// Checks the wave builders against points worked out by hand for a wavelength of 100 and an
// amplitude of 10. Upward crests have negative y, and the first anchor sits a quarter wavelength
// after the origin. The constant is the handle length for anchors half a wavelength, 50, apart.
constexpr PMReal kHandle50 = 18.16901138162093; // (1 − 2/π) × 50

void ExpectPoint(const PMPoint& p, PMReal x, PMReal y) {
    EXPECT_NEAR(p.X(), x, 1e-9);
    EXPECT_NEAR(p.Y(), y, 1e-9);
}

TEST(WavePaths, SineWaveAnchorsAndHandles) {
    const auto pts = BuildSineWavePoints({0, 0}, 1, 100, 10, kFalse);
    // Without subdivision a sine has 2n + 1 anchors for n periods, one per crest or trough.
    ASSERT_EQ(pts.size(), 3u);
    const PMPoint anchors[] = {{25, -10}, {75, 10}, {125, -10}};
    for (size_t i = 0; i < 3; ++i) {
        ExpectPoint(pts[i].GetAnchor(), anchors[i].X(), anchors[i].Y());
        ExpectPoint(pts[i].GetLeftDirPoint(), anchors[i].X() - kHandle50, anchors[i].Y());
        ExpectPoint(pts[i].GetRightDirPoint(), anchors[i].X() + kHandle50, anchors[i].Y());
    }
    const auto moved = BuildSineWavePoints({100, 200}, 2, 100, 10, kFalse);
    ASSERT_EQ(moved.size(), 5u);
    // The fifth anchor is at 25 + 4 × 50 = 225 from the origin, on a crest: 200 − 10 = 190.
    ExpectPoint(moved[4].GetAnchor(), 100 + 225, 190);
}

TEST(WavePaths, SubdividedSineCrossesTheMiddleLine) {
    const auto pts = BuildSineWavePoints({0, 0}, 1, 100, 10, kTrue);
    // Subdivision adds each middle-line crossing, which makes 4n + 1 points.
    ASSERT_EQ(pts.size(), 5u);
    ExpectPoint(pts[1].GetAnchor(), 50, 0);
    // The outer handles of the open ends are drawn in onto their anchors.
    ExpectPoint(pts[0].GetLeftDirPoint(), 25, -10);
    ExpectPoint(pts[4].GetRightDirPoint(), 125, -10);
    EXPECT_TRUE(BuildSineWavePoints({0, 0}, 0, 100, 10, kTrue).empty());
    EXPECT_EQ(BuildSineWavePoints({0, 0}, 0, 100, 10, kFalse).size(), 1u);
}

TEST(WavePaths, CosineWaves) {
    const auto pts = BuildCosineWavePoints({0, 0}, 1, 100, 10, kFalse);
    ASSERT_EQ(pts.size(), 4u);
    const PMPoint anchors[] = {{25, 0}, {50, -10}, {100, 10}, {125, 0}};
    for (size_t i = 0; i < 4; ++i)
        ExpectPoint(pts[i].GetAnchor(), anchors[i].X(), anchors[i].Y());
    const auto sub = BuildCosineWavePoints({0, 0}, 1, 100, 10, kTrue);
    ASSERT_EQ(sub.size(), 5u);
    ExpectPoint(sub.front().GetAnchor(), 25, 0);
    ExpectPoint(sub.back().GetAnchor(), 125, 0);
    // Cosine counts for three periods: 2 × 3 + 2 = 8 plain and 4 × 3 + 1 = 13 subdivided.
    EXPECT_EQ(BuildCosineWavePoints({0, 0}, 3, 100, 10, kFalse).size(), 8u);
    EXPECT_EQ(BuildCosineWavePoints({0, 0}, 3, 100, 10, kTrue).size(), 13u);
    // No period: four points out and back along the first half-period.
    EXPECT_EQ(BuildCosineWavePoints({0, 0}, 0, 100, 10, kFalse).size(), 4u);
}

TEST(WavePaths, SplitSegmentAtTheMiddleOfASymmetricCrest) {
    PMPathPoint a({-5, -10}, {0, -10}, {5, -10});
    PMPathPoint c({45, 10}, {50, 10}, {55, 10});
    // Halving gives (2.5, −10), (25, 0) and (47.5, 10), whose repeated midpoints meet at (25, 0).
    // The outer two are written back into a and c.
    const PMPathPoint mid = SplitPathSegment(a, c, 0.5);
    ExpectPoint(mid.GetAnchor(), 25, 0);
    ExpectPoint(a.GetRightDirPoint(), 2.5, -10);
    ExpectPoint(c.GetLeftDirPoint(), 47.5, 10);
}

} // namespace
