// No gaps, no overlaps and the box test, checked outside this code: the tiles
// of every builder go to a JSON file that tools/geometry/check_tiling.py reads
// with shapely. Skipped where python3-shapely is not installed.

#include "PythonCheck.h"
#include "geometry/PenroseTilings.h"
#include "support/Sanitizer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tilings of these checks take minutes under AddressSanitizer; the same
// builders run under it in the other geometry tests, so the sanitizer build
// leaves these whole-tiling checks to the main build.
bool UnderSanitizer() {
    return qtest::UnderAddressSanitizer();
}

// One tiling for the check script. The list all holds every tile the subdivision gave, also those
// outside the box, and kept holds what the builder returned for the same box.
struct Case {
    std::string name;
    PMRect box;
    bool covers;
    TileList all, kept;
};

using geometrytest::Python;
using geometrytest::RunCommand;

bool HasShapely() {
    return geometrytest::HasPythonModules("shapely");
}

nlohmann::json Outlines(const TileList& tiles) {
    // Made an array explicitly, because a default json value is null and an empty tile list would
    // then be written as null instead of [].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& tile : tiles) {
        nlohmann::json points = nlohmann::json::array();
        for (const PMPoint& p : tile)
            points.push_back({p.X(), p.Y()});
        list.push_back(points);
    }
    return list;
}

// Every gathered tile scaled as the builders scale them, kept or not.
TileList ScaledAll(TileList tiles, const TilingPlan& plan) {
    const GeoPolygon box = BoxPolygon(plan.box);
    for (auto& tile : tiles)
        ScaleAndTestTile(tile, plan, box);
    return tiles;
}

TileList Join(std::initializer_list<const TileList*> lists) {
    TileList all;
    for (const TileList* l : lists)
        all.insert(all.end(), l->begin(), l->end());
    return all;
}

// Adds eight cases per box: kites and darts, rhombuses, pentagon tiling and pieces, each for odd
// and even passes. It repeats the builders' steps by hand to get the full tiling, which the
// builders themselves do not return.
void AddCases(const PMRect& box, const std::string& where, std::vector<Case>& cases) {
    for (PassParity parity : {PassParity::kOdd, PassParity::kEven}) {
        const std::string suffix = (parity == PassParity::kEven ? " even " : " odd ") + where;
        const int first = parity == PassParity::kEven ? 2 : 1;
        const auto kiteEdge = [parity](double r) { return KiteStartEdge(r, parity); };
        const auto pentagonEdge = [parity](double r) { return PentagonStartEdge(r, parity); };

        // Box, edge length 9 and parity must match the builder calls below, or all and kept would
        // be two different tilings. They must also be values that yield a plan, since the result
        // is dereferenced at once.
        const auto kitePlan = *PlanTiling(box, 9, kiteEdge, first, 1);
        // Kites and darts and rhombuses are both gathered from these same triangles, so one
        // subdivision serves two cases.
        const auto records = SubdividedSeedWheel(kitePlan.seedBox, kitePlan.passes);
        const KiteDartTiles kd = GatherKitesAndDarts(records);
        cases.push_back({"kites and darts" + suffix, box, true,
                         ScaledAll(Join({&kd.kites, &kd.darts}), kitePlan),
                         BuildKiteDartTilingInBox(box, 9, parity, nullptr, nullptr)});
        const RhombusTiles rh = GatherRhombuses(records);
        cases.push_back({"rhombuses" + suffix, box, true,
                         ScaledAll(Join({&rh.thin, &rh.thick}), kitePlan),
                         BuildRhombusTilingInBox(box, 9, parity, nullptr, nullptr)});

        // The same pairing holds here with edge length 8, for the pentagon tiling and for the
        // pieces, which share this plan and its triangles.
        const auto pentagonPlan = *PlanTiling(box, 8, pentagonEdge, first, 5);
        const auto pentagonRecords = SubdividedSeedWheel(pentagonPlan.seedBox, pentagonPlan.passes);
        PentagonTiles kept;
        BuildPentagonTilingInBox(box, 8, parity, kept);
        cases.push_back(
            {"pentagon tiling" + suffix, box, true,
             ScaledAll(JoinPentagonTiles(GatherPentagonTiling(pentagonRecords)), pentagonPlan),
             JoinPentagonTiles(kept)});
        TileList pieces;
        // Cuts every triangle, so the pieces together should fill what the triangles fill.
        for (const auto& t : pentagonRecords)
            for (auto& piece : CutRobinsonTriangle(t))
                pieces.push_back(piece);
        cases.push_back({"pieces" + suffix, box, true, ScaledAll(pieces, pentagonPlan),
                         BuildTrianglePiecesInBox(box, 8, parity, {})});
    }
}

// Runs the check script on the cases; its report goes to the test's output.
void ExpectCasesPassTheCheck(const std::vector<Case>& cases, const std::string& fileName) {
    nlohmann::json json;
    json["cases"] = nlohmann::json::array();
    for (const Case& c : cases)
        json["cases"].push_back(
            {{"name", c.name},
             {"box", {c.box.Left(), c.box.Top(), c.box.Right(), c.box.Bottom()}},
             {"covers", c.covers},
             {"all", Outlines(c.all)},
             {"kept", Outlines(c.kept)}});
    const qtest::ScratchDir scratch;
    const fs::path file = scratch / fileName;
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the script opens it.
    std::ofstream(file) << json.dump();
    int status = 0;
    // Error output is merged into the captured text, so a Python traceback appears in the failure
    // message.
    const std::string out =
        RunCommand(Python() + " " + QUORVANE_SOURCE_DIR "/tools/geometry/check_tiling.py " +
                       file.string() + " 2>&1",
                   status);
    fs::remove(file);
    EXPECT_EQ(status, 0) << out;
    std::cout << out;
}

TEST(TilingShapelyCheck, NoGapsNoOverlapsAndTheBoxTest) {
    if (UnderSanitizer()) GTEST_SKIP() << "runs in the main build (too slow under the sanitizer)";
    // Without shapely the test fails and is not skipped, so a machine that lacks it cannot pass
    // unnoticed. Only the sanitizer build skips.
    ASSERT_TRUE(HasShapely())
        << "python3-shapely is not installed (scripts/setup): the check cannot run";
    std::vector<Case> cases;
    AddCases(PMRect(0, 0, 200, 130), "at the origin", cases);
    // Same 200 by 130 box as at the origin, moved far out, where coordinates have fewer digits
    // left for the fraction and rounding errors in the tiles are larger.
    AddCases(PMRect(-30000, 20000, -29800, 20130), "at (-30000, 20000)", cases);
    AddCases(PMRect(30000, -30000, 30200, -29870), "at (30000, -30000)", cases);
    ExpectCasesPassTheCheck(cases, "quorvane-tilings-check.json");
}

// A grown tiling keeps only tiles that meet the box, so each of its tiles
// must meet it; and it must cover the box without overlaps, each tile once.
TEST(TilingShapelyCheck, GrownTilingsCoverTheBoxWithoutOverlaps) {
    if (UnderSanitizer()) GTEST_SKIP() << "runs in the main build (too slow under the sanitizer)";
    ASSERT_TRUE(HasShapely())
        << "python3-shapely is not installed (scripts/setup): the check cannot run";
    std::vector<Case> cases;
    // Each box is grown from both seeds, giving eight cases. The third is 180 wide and 300 high
    // with a left edge off the whole numbers; the strip is only 10 high against an edge length of
    // 6.
    const struct {
        PMRect box;
        double edge;
        const char* where;
    } boxes[] = {
        {PMRect(0, 0, 200, 130), 8, "at the origin"},
        {PMRect(-30000, 20000, -29800, 20130), 8, "at (-30000, 20000)"},
        {PMRect(30000.25, -30000, 30180.25, -29700), 11, "at (30000, -30000), tall"},
        {PMRect(0, 0, 300, 10), 6, "a strip"},
    };
    for (const auto& b : boxes)
        for (GrowthSeed seed : {GrowthSeed::kStar, GrowthSeed::kPentagon}) {
            const std::string name =
                std::string(seed == GrowthSeed::kStar ? "grown from a star "
                                                      : "grown from a pentagon ") +
                b.where;
            TileList kept =
                GrowPentagonTilingInBox(b.box, b.edge, seed, nullptr, nullptr, nullptr, nullptr);
            // The same list goes in as all and as kept, because growing makes no separate full
            // tiling to compare with.
            cases.push_back({name, b.box, true, kept, kept});
        }
    ExpectCasesPassTheCheck(cases, "quorvane-grown-tilings-check.json");
}

// The same counts wherever the box stands: kept tiles shift with the box.
TEST(TilingShapelyCheck, KeptCountsDoNotDependOnWhereTheBoxStands) {
    // Needs no shapely: it only compares counts between builder calls, so it has no check for the
    // module.
    if (UnderSanitizer()) GTEST_SKIP() << "runs in the main build (too slow under the sanitizer)";
    const PMRect atOrigin(0, 0, 200, 130);
    for (const PMPoint& shift : {PMPoint(-30000, 20000), PMPoint(30000, -30000)}) {
        PMRect moved = atOrigin;
        moved.MoveRel(shift.X(), shift.Y());
        for (PassParity parity : {PassParity::kOdd, PassParity::kEven}) {
            EXPECT_EQ(BuildKiteDartTilingInBox(moved, 9, parity, nullptr, nullptr).size(),
                      BuildKiteDartTilingInBox(atOrigin, 9, parity, nullptr, nullptr).size());
            EXPECT_EQ(BuildRhombusTilingInBox(moved, 9, parity, nullptr, nullptr).size(),
                      BuildRhombusTilingInBox(atOrigin, 9, parity, nullptr, nullptr).size());
            PentagonTiles a, b;
            BuildPentagonTilingInBox(moved, 8, parity, a);
            BuildPentagonTilingInBox(atOrigin, 8, parity, b);
            EXPECT_EQ(JoinPentagonTiles(a).size(), JoinPentagonTiles(b).size());
            // The pentagons are also counted apart from the total, since a lost pentagon and an
            // extra tile of another class would leave the total equal.
            EXPECT_EQ(a.fanPentagons.size() + a.legPentagons.size() + a.basePentagons.size(),
                      b.fanPentagons.size() + b.legPentagons.size() + b.basePentagons.size());
            EXPECT_EQ(BuildTrianglePiecesInBox(moved, 8, parity, {}).size(),
                      BuildTrianglePiecesInBox(atOrigin, 8, parity, {}).size());
        }
    }
}

} // namespace
