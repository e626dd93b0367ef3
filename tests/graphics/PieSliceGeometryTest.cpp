// Slice and circle outlines: where their anchors and handles lie, how many
// pieces a share takes, what is refused, and that the areas the outlines
// enclose, flattened as the geometry layer flattens page items, are the
// shares of the disc or ring they stand for.

#include "graphics/pie/PieSliceGeometry.h"
#include "geometry/PathFlattening.h"
#include "geometry/PolygonTests.h"
#include "graphics/pie/PieEntryList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

K2Vector<PMPathPoint> Slice(double s, double e, double outer = 100, double inner = 0,
                            PMPoint centre = PMPoint(0, 0)) {
    K2Vector<PMPathPoint> points;
    BuildPieSlicePath(points, centre, outer, s, e, inner);
    return points;
}

// The signed area the closed outline encloses, sampled finely.
double FlattenedArea(const K2Vector<PMPathPoint>& path) {
    K2Vector<PMPoint> points;
    SampleBezierPath(path, points, 1.0 / 64);
    return ComputePolygonArea(points);
}

double Distance(const PMPoint& a, const PMPoint& b) {
    return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

void ExpectPoint(const PMPoint& p, double x, double y) {
    EXPECT_NEAR(p.X(), x, 1e-9);
    EXPECT_NEAR(p.Y(), y, 1e-9);
}

// The first quarter runs from the top back to the left point, through the
// point of the eighth turn, and closes at the centre; the handles are those
// of an eighth of a turn, tangent to the circle.
TEST(PieSliceGeometryTest, AQuarterFromTheLeftPointEndsAtTheTopAndTheCentre) {
    const auto points = Slice(0, 0.25);
    ASSERT_EQ(points.size(), 4u);
    const double h = 100 * 4.0 / 3 * std::tan(kPi / 16); // 26.52…
    const double d = 100 * std::sqrt(0.5);
    ExpectPoint(points[0].GetAnchor(), 0, -100);
    EXPECT_EQ(points[0].GetLeftDirPoint(), points[0].GetAnchor());
    ExpectPoint(points[0].GetRightDirPoint(), -h, -100);
    ExpectPoint(points[1].GetAnchor(), -d, -d);
    ExpectPoint(points[2].GetAnchor(), -100, 0);
    ExpectPoint(points[2].GetLeftDirPoint(), -100, -h);
    EXPECT_EQ(points[2].GetRightDirPoint(), points[2].GetAnchor());
    EXPECT_TRUE(points[3].IsCorner());
    ExpectPoint(points[3].GetAnchor(), 0, 0);
}

struct PieceCase {
    double s, e, inner;
    size_t points; // two cubic segments per piece of at most a quarter
};

TEST(PieSliceGeometryTest, EveryQuarterFromTheStartIsOnePiece) {
    const PieceCase cases[] = {
        {0, 0.25, 0, 4},      {0, 0.25000001, 0, 4}, // one piece, the tolerance included
        {0, 0.2500001, 0, 6}, {0.2, 0.65, 0, 6},     // two pieces
        {0.1, 0.8, 0, 8},     {0, 0.99, 0, 10},      // three, four
        {0, 0.25, 60, 6},     {0.2, 0.65, 60, 10},   // ring slices: both arcs
        {0, 0.25, 1e-8, 4},                          // a slice to the centre
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(Slice(c.s, c.e, 100, c.inner).size(), c.points)
            << c.s << ".." << c.e << " inner " << c.inner;
}

TEST(PieSliceGeometryTest, SharesOutsideTheTurnGiveNoOutline) {
    EXPECT_TRUE(Slice(-0.1, 0.2).empty());
    EXPECT_TRUE(Slice(0.3, 0.3 + 1e-9).empty());
    EXPECT_TRUE(Slice(0.3, 0.2).empty());
    EXPECT_TRUE(Slice(0, 0.99999999).empty());
    EXPECT_TRUE(Slice(0, 1).empty());
    EXPECT_FALSE(Slice(-1e-9, 0.5).empty());
}

// Each slice encloses its share of the disc or ring: share x pi (R^2 - r^2).
TEST(PieSliceGeometryTest, FlattenedSlicesEncloseTheirShareOfTheArea) {
    const struct {
        double s, e, outer, inner;
    } cases[] = {{0, 0.25, 100, 0},    {0.25, 0.5, 100, 0},  {0.5, 1.0 - 1e-7, 100, 0},
                 {0.2, 0.65, 100, 0},  {0.1, 0.8, 80, 0},    {0.05, 0.99, 50, 0},
                 {0, 0.25, 100, 60},   {0.3, 0.95, 100, 60}, {0.13, 0.131, 100, 60},
                 {0.6, 0.6001, 200, 0}};
    for (const auto& c : cases) {
        const double expected = (c.e - c.s) * kPi * (c.outer * c.outer - c.inner * c.inner);
        const double area =
            std::fabs(FlattenedArea(Slice(c.s, c.e, c.outer, c.inner, PMPoint(300, 400))));
        EXPECT_NEAR(area / expected, 1.0, 1e-4) << c.s << ".." << c.e << " r " << c.inner;
    }
}

TEST(PieSliceGeometryTest, CirclesEncloseTheDiscAndRunBothWays) {
    const PMPoint centre(200, 300);
    K2Vector<PMPathPoint> forward, backward;
    BuildCirclePath(forward, centre, 100, false);
    BuildCirclePath(backward, centre, 60, true);
    ASSERT_EQ(forward.size(), 8u);
    ExpectPoint(forward[0].GetAnchor(), 100, 300);  // left
    ExpectPoint(forward[2].GetAnchor(), 200, 200);  // top
    ExpectPoint(backward[0].GetAnchor(), 200, 360); // bottom
    ExpectPoint(backward[2].GetAnchor(), 260, 300); // right
    for (const auto& p : forward)
        EXPECT_NEAR(Distance(p.GetAnchor(), centre), 100, 1e-9);
    const double a = FlattenedArea(forward), b = FlattenedArea(backward);
    EXPECT_NEAR(std::fabs(a) / (kPi * 100 * 100), 1.0, 1e-4);
    EXPECT_NEAR(std::fabs(b) / (kPi * 60 * 60), 1.0, 1e-4);
    // Opposite senses: as one item's two paths, the inner one is the hole.
    EXPECT_LT(a * b, 0);
    K2Vector<K2Vector<PMPoint>> ring(2);
    SampleBezierPath(forward, ring[0], 1.0 / 16);
    SampleBezierPath(backward, ring[1], 1.0 / 16);
    const K2Vector<PMReal> areas{ComputePolygonArea(ring[0]), ComputePolygonArea(ring[1])};
    EXPECT_TRUE(IsPointInShape(ring, areas, PMPoint(200, 220)));
    EXPECT_FALSE(IsPointInShape(ring, areas, centre));
}

TEST(PieSliceGeometryTest, TypedNumbersAreWholeNumbersOfZeroOrMore) {
    const TypedNumbers good = ParseTypedNumbers(WideString::FromUTF8("3 4.5\t7\n 0  2e1\u30001"));
    EXPECT_TRUE(good.refused.empty());
    EXPECT_EQ(good.values, (std::vector<PMReal>{3, 4.5, 7, 0, 20, 1}));
    EXPECT_TRUE(ParseTypedNumbers(WideString()).values.empty());
    for (const char* bad : {"3 word 7", "3 -2 7", "3 7 -2", "4.5.6", "nan", "inf", "1,5"})
        EXPECT_FALSE(ParseTypedNumbers(WideString::FromUTF8(bad)).refused.empty()) << bad;
    EXPECT_EQ(ParseTypedNumbers(WideString::FromUTF8("1 -2 x")).refused, "-2");
}

} // namespace
