// The geometric drawing dialog driven as a user drives it, whole processes
// (`quorvane run`, processor time from the operating system):
// - Voronoi: the cells of 1,000, 10,000 and 100,000 points inside a box,
//   coloured, each group of cells pasted into a copy of the box. A drawing's
//   cost is its script's time less the same script without the button press
//   (the median of the turns, run in turn); the figure is the cost per point
//   and its ratio to that at 1,000 points.
// - Penrose: the tilings over the same box at the smallest tile size the
//   examples use and at one 2.6 times smaller (about 2.6 times the tiles
//   each way: φ² per two passes), with the ratio of the costs per tile.
// Reported as counters; nothing fails on time.

#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 3;

std::string Opening() {
    return "new geometry\n"
           "rect box 60 60 480 640 \"Paper\"\n"
           "dialog open P+155\n";
}

std::string VoronoiScript(int points, bool press) {
    std::string s = Opening() +
                    "widget row kSelectionListWidgetID 0\n"
                    "select items box\n"
                    "widget value P+807 2\n"
                    "widget value P+811 " +
                    std::to_string(points) + "\nwidget click P+813\n";
    if (press) s += "widget click P+805\nexpect step \"Voronoi\"\n";
    return s;
}

std::string PenroseScript(const char* radio, double size, bool press) {
    std::string s = Opening() +
                    "widget row kSelectionListWidgetID 1\n"
                    "select items box\n"
                    "widget click " +
                    std::string(radio) + "\nwidget value P+833 " + std::to_string(size) + "\n";
    if (press) s += "widget click P+815\nexpect step \"Penrose Tiling\"\n";
    return s;
}

// The median over turns of what the script with the press costs more than
// the one without; false when a script fails.
bool PressCost(const fs::path& folder, const std::string& with, const std::string& without,
               double& seconds, double& peakMiB) {
    std::ofstream(folder / "with.qvs") << with;
    std::ofstream(folder / "without.qvs") << without;
    std::vector<double> costs;
    peakMiB = 0;
    for (int i = 0; i < kTurns; ++i) {
        const auto a = qbench::RunShellScript(folder / "with.qvs");
        const auto b = qbench::RunShellScript(folder / "without.qvs");
        if (!a.ok || !b.ok) return false;
        costs.push_back(a.seconds - b.seconds);
        peakMiB = std::max(peakMiB, a.peakMiB);
    }
    std::sort(costs.begin(), costs.end());
    seconds = costs[costs.size() / 2];
    return true;
}

void BM_VoronoiThroughTheDialog(benchmark::State& state) {
    qtest::ScratchDir scratch;
    const std::vector<int> sizes = {1000, 10000, 100000};
    std::map<int, double> perPoint;
    for (auto _ : state) {
        for (int n : sizes) {
            double seconds = 0, peak = 0;
            if (!PressCost(scratch.path(), VoronoiScript(n, true), VoronoiScript(n, false), seconds,
                           peak)) {
                state.SkipWithError("a script failed: see its log");
                return;
            }
            perPoint[n] = seconds / n;
            const std::string k = std::to_string(n / 1000) + "k";
            state.counters["s_" + k] = seconds;
            state.counters["peak_MiB_" + k] = peak;
        }
    }
    for (int n : sizes)
        state.counters["per_point_ratio_" + std::to_string(n / 1000) + "k_to_1k"] =
            perPoint[n] / perPoint[1000];
}

void BM_PenroseThroughTheDialog(benchmark::State& state) {
    qtest::ScratchDir scratch;
    const struct {
        const char* name;
        const char* radio;
    } kinds[] = {{"rhombs", "P+827"}, {"kites_darts", "P+824"}, {"pieces", "P+822"}};
    constexpr double kEdge = 14;
    const double kSmaller = kEdge / ((1 + std::sqrt(5.0)) / 2) / ((1 + std::sqrt(5.0)) / 2);
    for (auto _ : state) {
        for (const auto& kind : kinds) {
            double large = 0, small = 0, peak = 0;
            if (!PressCost(scratch.path(), PenroseScript(kind.radio, kEdge, true),
                           PenroseScript(kind.radio, kEdge, false), large, peak) ||
                !PressCost(scratch.path(), PenroseScript(kind.radio, kSmaller, true),
                           PenroseScript(kind.radio, kSmaller, false), small, peak)) {
                state.SkipWithError("a script failed: see its log");
                return;
            }
            // Tiles grow with the inverse square of the edge.
            const double tilesRatio = (kEdge / kSmaller) * (kEdge / kSmaller);
            state.counters[std::string(kind.name) + "_s_edge14"] = large;
            state.counters[std::string(kind.name) + "_s_edge5.3"] = small;
            state.counters[std::string(kind.name) + "_per_tile_ratio"] = small / large / tilesRatio;
        }
    }
}

} // namespace

BENCHMARK(BM_VoronoiThroughTheDialog)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PenroseThroughTheDialog)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
