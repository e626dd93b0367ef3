// Path flattening and the polygon tests: sampling counts, closing, signed
// areas, points in polygons and in shapes with holes, and polygons meeting.

#include "geometry/PathFlattening.h"
#include "geometry/PolygonTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Builds small paths and polygons with known answers and checks flattening, signed area,
// containment and contact against them. Paths are sampled into point lists, and those lists feed
// the area and point tests directly or become polygons through MakePolygon. Direction matters
// throughout: y grows down the page, and a ring running clockwise there has a negative area, which
// the shape test uses to tell outlines from holes. The helpers therefore let the caller choose the
// direction.
K2Vector<PMPathPoint> Corners(std::initializer_list<PMPoint> points) {
    K2Vector<PMPathPoint> path;
    for (const PMPoint& p : points)
        path.push_back(PMPathPoint(p));
    return path;
}

// Returns five points, the last equal to the first, because the point test finds no inside in an
// open ring.
K2Vector<PMPoint> Square(double l, double t, double side, bool clockwiseOnPage) {
    K2Vector<PMPoint> s{{l, t}, {l + side, t}, {l + side, t + side}, {l, t + side}};
    // Exchanging the second and fourth corners reverses the direction and keeps the same starting
    // corner.
    if (!clockwiseOnPage) std::swap(s[1], s[3]);
    s.push_back(s.front());
    return s;
}

// A circle of eight arcs, each a cubic with handles 4/3 tan(θ/4) of the radius.
K2Vector<PMPathPoint> Circle(const PMPoint& c, double r, bool clockwiseOnPage) {
    const int arcs = 8;
    // With y downwards, growing angles run clockwise on the page, so the other direction needs a
    // negative step.
    const double step = 2 * std::numbers::pi / arcs * (clockwiseOnPage ? 1 : -1);
    // The length stays positive whichever way the circle runs; the sign is applied to the tangent
    // instead. For radius 1 and arcs of 45 degrees it is about 0.265.
    const double handle = r * 4.0 / 3.0 * std::tan(std::fabs(step) / 4);
    K2Vector<PMPathPoint> path;
    for (int i = 0; i < arcs; ++i) {
        const double a = i * step;
        const PMPoint anchor(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
        const double sign = clockwiseOnPage ? 1 : -1;
        const PMPoint tangent(-std::sin(a) * handle * sign, std::cos(a) * handle * sign);
        // The incoming handle lies behind the anchor and the outgoing one ahead of it, along the
        // direction of travel. Swapping them would put loops into the outline.
        path.push_back(PMPathPoint(anchor - tangent, anchor, anchor + tangent));
    }
    return path;
}

TEST(PathFlattening, SamplesPerCurveFollowTheAccumulatedParameter) {
    const auto rect = Corners({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    const struct {
        double step;
        size_t points;
    } rows[] = {{0.25, 20}, {1.0 / 9, 37}, {0.1, 44}, {0.01, 401}};
    // The counts depend on how the rounded steps add up. Four steps of 0.25 reach exactly 1, so
    // each of the four sides gives 5 points, 20 in all. Ten steps of 0.1 end just below 1, giving
    // 11 a side and 44. A hundred steps of 0.01 end just above 1, giving 100 a side, and one
    // closing point makes 401.
    for (const auto& row : rows) {
        K2Vector<PMPoint> points;
        SampleBezierPath(rect, points, row.step);
        EXPECT_EQ(points.size(), row.points) << row.step;
        EXPECT_NEAR(points.back().X(), points.front().X(), 1e-8) << row.step;
        EXPECT_NEAR(points.back().Y(), points.front().Y(), 1e-8) << row.step;
    }
    K2Vector<PMBezierCurve> curves;
    // A single point has no second end to join, so it yields no curve.
    PathToBezierCurves(Corners({{0, 0}}), curves);
    EXPECT_TRUE(curves.empty());
    // An open path of three points is closed by a curve back to its first point.
    PathToBezierCurves(Corners({{0, 0}, {4, 0}, {4, 3}}), curves);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[2][0], PMPoint(4, 3));
    EXPECT_EQ(curves[2][3], PMPoint(0, 0));
    K2Vector<PMPoint> none;
    SampleBezierPath(Corners({{1, 1}}), none, 0.1);
    SampleBezierPath(rect, none, 0); // a step that never advances samples nothing
    EXPECT_TRUE(none.empty());
}

TEST(PathFlattening, CircleAreaCarriesTheSignOfItsDirection) {
    for (bool clockwise : {true, false}) {
        K2Vector<PMPoint> points;
        SampleBezierPath(Circle({3, -2}, 1, clockwise), points, 0.01);
        const double area = ComputePolygonArea(points);
        // The samples form a polygon of about 800 sides inside the circle, which loses roughly
        // 3e-5 of the area; the tolerance leaves room for that.
        EXPECT_NEAR(std::fabs(area), std::numbers::pi, 1e-4);
        EXPECT_EQ(area < 0, clockwise) << "clockwise on the page is negative";
    }
}

TEST(PolygonTests, AreasAndClosing) {
    EXPECT_EQ(ComputePolygonArea({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), -1);
    EXPECT_EQ(ComputePolygonArea({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1);
    EXPECT_EQ(ComputePolygonArea({{0, 0}, {1, 1}, {2, 2}}), 0);
    EXPECT_EQ(ComputePolygonArea({}), 0);
    EXPECT_EQ(MakePolygon({{0, 0}, {1, 0}, {1, 1}}).outer().size(), 4u);
    // The last point lies within tolerance of the first and counts as the closing point, so no
    // fifth point is added.
    EXPECT_EQ(MakePolygon({{0, 0}, {1, 0}, {1, 1}, {5e-9, 0}}).outer().size(), 4u);
    EXPECT_TRUE(MakePolygon({}).outer().empty());
}

TEST(PolygonTests, PointInPolygonExcludesTheBoundary) {
    const auto square = Square(0, 0, 10, true);
    // A point on an edge or corner is outside, yet one only 1e-6 from the edge is still inside.
    const struct {
        PMPoint p;
        bool inside;
    } rows[] = {
        {{5, 5}, true}, {{10, 5}, false}, {{0, 0}, false}, {{11, 5}, false}, {{5, 1e-6}, true}};
    for (const auto& row : rows)
        EXPECT_EQ(IsPointInPolygon(square, row.p), row.inside) << row.p.X() << "," << row.p.Y();
    // A triangle given without its closing point has no inside.
    EXPECT_FALSE(IsPointInPolygon({{0, 0}, {10, 0}, {0, 10}}, {1, 1}));
    EXPECT_TRUE(IsPointInPolygon({{0, 0}, {10, 0}, {0, 10}, {0, 0}}, {1, 1}));
}

TEST(PolygonTests, PointInShapeWithHoles) {
    const auto outer = Square(0, 0, 10, true); // area −100
    const auto hole = Square(3, 3, 2, false);  // area +4
    const auto degenerate = K2Vector<PMPoint>{{0, 0}, {1, 1}, {0, 0}};
    const PMPoint inHole(4, 4), between(1, 1), outside(20, 20);
    // In these rows the first list's sign marks the outlines and lists of the opposite sign are
    // holes. A first list of zero area leaves negative as the outline sign, and a lone list is an
    // outline even at +4.
    const struct {
        K2Vector<K2Vector<PMPoint>> lists;
        PMPoint p;
        bool inside;
    } rows[] = {
        {{outer, hole}, inHole, false},
        {{outer, hole}, between, true},
        {{outer, hole}, outside, false},
        {{hole, outer}, inHole, false}, // the large square, tested last, is a hole
        {{hole, outer}, between, false},
        {{degenerate, outer, hole}, between, true}, // negative areas are outlines
        {{degenerate, outer, hole}, inHole, false},
        {{hole}, inHole, true},
        {{}, inHole, false},
    };
    for (const auto& row : rows) {
        K2Vector<PMReal> areas;
        // One area per list in the same order, so that each sign can be matched to its ring.
        for (const auto& l : row.lists)
            areas.push_back(ComputePolygonArea(l));
        EXPECT_EQ(IsPointInShape(row.lists, areas, row.p), row.inside)
            << row.lists.size() << " lists at " << row.p.X();
    }
}

TEST(PolygonTests, MeetingIsSymmetricForTouchesAndContainment) {
    const auto a = MakePolygon(Square(0, 0, 10, true));
    const struct {
        K2Vector<PMPoint> other;
        bool meets;
        const char* what;
    } rows[] = {
        {Square(10, 0, 10, true), true, "shared edge"},
        {Square(10, 10, 5, false), true, "corner touch"},
        {Square(2, 2, 3, false), true, "inside, other direction"},
        {Square(-5, -5, 30, true), true, "contains"},
        {Square(5, 5, 10, true), true, "overlap"},
        {Square(20, 20, 5, true), false, "apart"},
        {Square(10.001, 0, 10, false), false, "a hair apart"},
    };
    for (const auto& row : rows) {
        const GeoPolygon b = MakePolygon(row.other);
        // Sharing a single edge or corner already counts as meeting, while a gap of 0.001 does
        // not. Both argument orders are tried because containment on its own is one-sided.
        EXPECT_EQ(PolygonWithinEither(a, b), row.meets) << row.what;
        EXPECT_EQ(PolygonWithinEither(b, a), row.meets) << row.what << " (swapped)";
    }
    EXPECT_FALSE(PolygonWithinEither(a, GeoPolygon()));
}

} // namespace

namespace {

TEST(PolygonTests, CoordinatesBeyondAnyPasteboardDoNotThrow) {
    // Products of such coordinates exceed the range of a double, so only the absence of an
    // exception is checked, not the answer.
    const auto a = MakePolygon({{0, 0}, {1e305, 0}, {1e305, 1e305}, {0, 1e305}});
    const auto b = MakePolygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    EXPECT_NO_THROW(PolygonWithinEither(a, b));
}

} // namespace
