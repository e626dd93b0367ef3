// Delaunay triangles and Voronoi cells checked outside this code: points,
// triangles and cells go to a JSON file that
// tools/geometry/check_voronoi_delaunay.py compares with scipy and shapely.
// Skipped where python3-scipy or python3-shapely is not installed.

#include "PythonCheck.h"
#include "geometry/VoronoiDelaunay.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;

using geometrytest::Python;
using geometrytest::RunCommand;

bool HasCheckModules() {
    return geometrytest::HasPythonModules("scipy, shapely");
}

// Starting from an explicit array makes an empty range come out as [] and not as null; each point
// becomes a two-number array [x, y].
nlohmann::json Points(std::span<const PMPoint> points) {
    nlohmann::json list = nlohmann::json::array();
    for (const PMPoint& p : points)
        list.push_back({p.X(), p.Y()});
    return list;
}

nlohmann::json Polygons(const FlatPolygons& polygons) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& polygon : polygons)
        list.push_back(Points(polygon));
    return list;
}

// The fixed seed repeats the same points from run to run, so a failure can be reproduced. Braces
// evaluate left to right, so x is drawn before y for each point; swapping the two would change the
// whole set.
K2Vector<PMPoint> RandomPoints(const PMRect& box, int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> x(box.Left(), box.Right()), y(box.Top(), box.Bottom());
    K2Vector<PMPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({x(generator), y(generator)});
    return points;
}

// Steps the angle by 2 * pi / n, starting on the positive x side of the centre. The ring is left
// open: with n = 24 the last point lies at 345 degrees, and the first is not repeated.
K2Vector<PMPoint> Circle(const PMPoint& centre, double radius, int n) {
    K2Vector<PMPoint> ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        ring.push_back({centre.X() + radius * std::cos(a), centre.Y() + radius * std::sin(a)});
    }
    return ring;
}

// One input set for Write. The flag goes unchanged into the JSON; Cases sets it to false for the
// sets with collinear or cocircular points, where the triangles need not be unique.
struct Case {
    std::string name;
    bool general;
    PMRect box;
    K2Vector<PMPoint> outline, inner;
};

nlohmann::json Write(const Case& c) {
    FlatPolygons cells;
    K2Vector<PMPoint> sites;
    // This call fills cells and sites, so it has to come before the JSON is put together.
    const FlatPolygons triangles = TriangulateAndCells(c.outline, c.inner, c.box, &cells, &sites);
    // "points" holds the input as given, outline first and repeats included, while "sites" holds
    // the points the triangulation kept, where a repeated point counts once.
    K2Vector<PMPoint> all = c.outline;
    all.insert(all.end(), c.inner.begin(), c.inner.end());
    // Each entry is a pair that starts with a string, so nlohmann builds an object; the four
    // numbers of the box become an array.
    return {{"name", c.name},
            {"general", c.general},
            {"box", {c.box.Left(), c.box.Top(), c.box.Right(), c.box.Bottom()}},
            {"points", Points(all)},
            {"sites", Points(sites)},
            {"triangles", Polygons(triangles)},
            {"cells", Polygons(cells)}};
}

// The order matters: CheckerRejectsBrokenResults breaks the case at index 0, and
// ScipyAndShapelyAgree looks for the report line of "general 2000".
std::vector<Case> Cases() {
    const PMRect box(100, 50, 500, 350);
    // The outline of a box item: its corners, closed by the first again.
    const K2Vector<PMPoint> square =
        OutlineSequence({{{100, 50}, {500, 50}, {500, 350}, {100, 350}}});
    // A grid: many cocircular quadruples, so the Delaunay triangles are not unique.
    K2Vector<PMPoint> grid;
    // 11 by 11 points in steps of 40 and 30 run from (100, 50) to (500, 350), so the outer ones
    // lie exactly on the box.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            grid.push_back({100 + 40.0 * i, 50 + 30.0 * j});
    return {
        {"general 2000", true, box, {}, RandomPoints(box, 2000, 11)},
        {"general 3", true, box, {}, {{150, 80}, {420, 120}, {260, 330}}},
        {"box outline with 800 inside", false, box, square, RandomPoints(box, 800, 12)},
        {"grid", false, box, grid, {}},
        {"circle with centre",
         false,
         box,
         OutlineSequence({Circle({300, 200}, 140, 24)}),
         {{300, 200}}},
        {"clustered", true, box, {}, RandomPoints(PMRect(290, 190, 291, 191), 300, 13)},
    };
}

} // namespace

TEST(VoronoiDelaunayCheck, ScipyAndShapelyAgree) {
    ASSERT_TRUE(HasCheckModules())
        << "python3-scipy or python3-shapely is not installed (scripts/setup)";
    nlohmann::json all = {{"cases", nlohmann::json::array()}};
    for (const Case& c : Cases())
        all["cases"].push_back(Write(c));
    const qtest::ScratchDir scratch;
    const fs::path file = scratch / "voronoi-delaunay.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the script opens it.
    std::ofstream(file) << all.dump();
    int status = 0;
    const std::string out =
        RunCommand(Python() + " " QUORVANE_SOURCE_DIR "/tools/geometry/check_voronoi_delaunay.py " +
                       file.string() + " 2>&1",
                   status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
    // Proves that the script really worked through a case; a script that ended early with status 0
    // and no output would pass the two checks above.
    EXPECT_NE(out.find("general 2000: 2000 points"), std::string::npos) << out;
}

// The checker itself must catch a wrong answer: a dropped triangle and a cell
// shrunk away from its neighbours.
TEST(VoronoiDelaunayCheck, CheckerRejectsBrokenResults) {
    ASSERT_TRUE(HasCheckModules())
        << "python3-scipy or python3-shapely is not installed (scripts/setup)";
    nlohmann::json c = Write(Cases()[0]);
    // With n points, h of them on the hull, a full triangulation has 2n - h - 2 triangles; four
    // corners give 8 - 4 - 2 = 2. Dropping one breaks that count.
    c["triangles"].erase(0);
    // The same seed gives the same result again, so this copy differs from a correct one only in
    // its name and the one cell changed below.
    nlohmann::json shrunk = Write(Cases()[0]);
    shrunk["name"] = "shrunk";
    auto& cell = shrunk["cells"][5];
    double cx = 0, cy = 0;
    for (auto& p : cell) {
        cx += p[0].get<double>() / cell.size();
        cy += p[1].get<double>() / cell.size();
    }
    // Moves each corner a tenth of the way to the mean of the corners. The area falls to 0.9 * 0.9
    // = 0.81 of what it was, so the cells no longer add up to the box.
    for (auto& p : cell)
        p = {cx + (p[0].get<double>() - cx) * 0.9, cy + (p[1].get<double>() - cy) * 0.9};
    const qtest::ScratchDir scratch;
    const fs::path file = scratch / "voronoi-delaunay-broken.json";
    std::ofstream(file) << nlohmann::json{{"cases", {c, shrunk}}}.dump();
    int status = 0;
    const std::string out =
        RunCommand(Python() + " " QUORVANE_SOURCE_DIR "/tools/geometry/check_voronoi_delaunay.py " +
                       file.string() + " 2>&1",
                   status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("2n - h - 2"), std::string::npos) << out;
    EXPECT_NE(out.find("shrunk"), std::string::npos) << out;
    EXPECT_NE(out.find("cells sum to"), std::string::npos) << out;
}
