// Triangles and cells of small point sets, and the points drawn into items.

#include "geometry/VoronoiDelaunay.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Area(FlatPolygons::Polygon polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PMPoint& a = polygon[i];
        const PMPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.X() * b.Y() - b.X() * a.Y();
    }
    return std::abs(twice) / 2;
}

double TotalArea(const FlatPolygons& polygons) {
    double sum = 0;
    for (const auto& p : polygons)
        sum += Area(p);
    return sum;
}

const PMRect kBox(0, 0, 100, 80);

} // namespace

TEST(VoronoiDelaunay, SmallPointSets) {
    const struct {
        const char* name;
        K2Vector<PMPoint> points;
        size_t triangles, cells;
    } rows[] = {
        {"three points", {{10, 10}, {90, 20}, {40, 70}}, 1, 3},
        {"a repeated point counts once", {{10, 10}, {90, 20}, {40, 70}, {10, 10}}, 1, 3},
        {"four cocircular points", {{20, 20}, {80, 20}, {80, 60}, {20, 60}}, 2, 4},
        {"collinear points: strips", {{10, 40}, {50, 40}, {90, 40}}, 0, 3},
        {"one point: the whole box", {{50, 40}}, 0, 1},
        {"nothing", {}, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlatPolygons cells;
        const FlatPolygons triangles = TriangulateAndCells(row.points, {}, kBox, &cells);
        EXPECT_EQ(triangles.size(), row.triangles);
        ASSERT_EQ(cells.size(), row.cells);
        if (!cells.empty()) {
            EXPECT_NEAR(TotalArea(cells), 100.0 * 80.0, 1e-6);
        }
        // The same triangles without cells.
        EXPECT_EQ(TriangulateAndCells(row.points, {}, kBox, nullptr).size(), row.triangles);
    }
}

TEST(VoronoiDelaunay, InsideTestCountsRingsEvenOdd) {
    const PolygonList ring = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                              {{30, 30}, {70, 30}, {70, 70}, {30, 70}}};
    EXPECT_TRUE(IsInsideRings(ring, {10, 10}));
    EXPECT_FALSE(IsInsideRings(ring, {50, 50})) << "the hole gets no point";
    EXPECT_FALSE(IsInsideRings(ring, {0, 50})) << "on the outline";
    EXPECT_FALSE(IsInsideRings(ring, {150, 50}));
    // Three separate rings: a point between them is outside all of them.
    const PolygonList three = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                               {{50, 0}, {60, 0}, {60, 10}, {50, 10}},
                               {{25, 50}, {35, 50}, {35, 60}, {25, 60}}};
    EXPECT_FALSE(IsInsideRings(three, {30, 20}));
    EXPECT_TRUE(IsInsideRings(three, {30, 55}));
    EXPECT_FALSE(OutlineHasArea({{{0, 0}, {50, 50}, {100, 100}}}));
    EXPECT_FALSE(OutlineHasArea({}));
    EXPECT_TRUE(OutlineHasArea(ring));
}

class VoronoiDelaunayItemTest : public qtest::ModelFixture {};

TEST_F(VoronoiDelaunayItemTest, DrawsExactlyCountPointsInsideTheOutline) {
    const UIDRef item = b->Rect(PMRect(100, 100, 300, 250));
    FlatPolygons cells;
    const FlatPolygons triangles = ComputeVoronoiDelaunay(item, 50, 4, &cells);
    // Four sides cut in four: 16 outline points, all on the hull, and 50
    // inner points: 2n - h - 2 triangles.
    EXPECT_EQ(cells.size(), 66u);
    EXPECT_EQ(triangles.size(), 2u * 66 - 16 - 2);
    EXPECT_NEAR(TotalArea(cells), 200.0 * 150.0, 1e-6);
}

TEST_F(VoronoiDelaunayItemTest, OutlinesWithoutAreaAndBadCountsEndAtOnce) {
    const UIDRef line = b->Path({PMPathPoint({10, 10}), PMPathPoint({200, 10})}, false);
    FlatPolygons cells;
    // A line has no inside: no point is drawn, and the call returns.
    EXPECT_TRUE(ComputeVoronoiDelaunay(line, 100, 2, &cells).empty());
    EXPECT_LE(cells.size(), 3u);
    const UIDRef item = b->Rect(PMRect(0, 0, 100, 100));
    cells.clear();
    EXPECT_TRUE(ComputeVoronoiDelaunay(item, 10, -1, &cells).empty());
    EXPECT_TRUE(cells.empty());
    // No divisions: the corners alone.
    EXPECT_EQ(ComputeVoronoiDelaunay(item, 0, 0, &cells).size(), 2u);
    EXPECT_EQ(cells.size(), 4u);
}

// The points go in as one range, which the triangulation sorts: the cells
// must still come in the order the points were given (outline first, then
// the inner points, a repeated point once), each holding its own site.
TEST(VoronoiDelaunay, CellsComeInCreationOrderEachAroundItsSite) {
    const K2Vector<PMPoint> outline = {{0, 0}, {100, 0}, {100, 80}, {0, 80}, {0, 0}};
    K2Vector<PMPoint> inner;
    for (int i = 0; i < 200; ++i)
        inner.push_back({1.25 + (i * 37) % 97, 1.5 + (i * 53) % 77});
    inner.push_back(inner[5]);  // repeats an inner point
    inner.push_back({100, 80}); // repeats an outline point
    FlatPolygons cells;
    K2Vector<PMPoint> sites;
    TriangulateAndCells(outline, inner, kBox, &cells, &sites);
    ASSERT_EQ(sites.size(), 4u + 200u);
    ASSERT_EQ(cells.size(), sites.size());
    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ(sites[4 + i], inner[i]) << i;
    for (size_t i = 0; i < cells.size(); ++i) {
        const PMPoint& s = sites[i];
        const FlatPolygons::Polygon c = cells[i];
        ASSERT_GE(c.size(), 3u) << i;
        // Convex and around the site: the site lies on the same side of every edge.
        int sign = 0;
        for (size_t k = 0; k < c.size(); ++k) {
            const PMPoint& a = c[k];
            const PMPoint& b = c[(k + 1) % c.size()];
            const double cross =
                (b.X() - a.X()) * (s.Y() - a.Y()) - (b.Y() - a.Y()) * (s.X() - a.X());
            if (std::abs(cross) < 1e-9) continue;
            const int side = cross > 0 ? 1 : -1;
            if (sign == 0) sign = side;
            EXPECT_EQ(side, sign) << "cell " << i << " misses its site";
        }
    }
    EXPECT_NEAR(TotalArea(cells), 100.0 * 80.0, 1e-6);
}
