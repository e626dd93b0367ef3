// The whole session script that makes a book of threaded frames, as a user
// runs it (`quorvane run`, a child process timed by the operating system):
// pages added, one frame a page with its page of Chinese text, each frame's
// font set, the book saved, its frames threaded in one step and saved again.
// At 100, 400 and 1,000 pages, run in turn (A B C A B C), the median of the
// turns; reported as the cost per page and its ratio to that at 100 pages
// (1: the script's cost grows with the pages, not faster). Nothing fails on
// time.

#include "BookScript.h"
#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 3;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_BookSessionScript(benchmark::State& state) {
    qtest::ScratchDir scratch;
    const std::vector<int> sizes = {100, 400, 1000};
    for (int pages : sizes) {
        fs::create_directories(scratch / std::to_string(pages));
        std::ofstream(scratch / std::to_string(pages) / "make.qvs") << qbench::BookScript(pages);
    }
    std::map<int, std::vector<double>> seconds;
    std::map<int, double> peak;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn)
            for (int pages : sizes) {
                const auto r = qbench::RunShellScript(scratch / std::to_string(pages) / "make.qvs");
                if (!r.ok) {
                    state.SkipWithError("a script failed: see its log");
                    return;
                }
                seconds[pages].push_back(r.seconds);
                peak[pages] = std::max(peak[pages], r.peakMiB);
            }
    }
    const double perPage100 = Median(seconds[100]) / 100;
    for (int pages : sizes) {
        const std::string n = std::to_string(pages);
        const double perPage = Median(seconds[pages]) / pages;
        state.counters["ms_per_page_" + n] = perPage * 1000;
        state.counters["peak_MiB_" + n] = peak[pages];
        if (pages != 100) state.counters["per_page_ratio_" + n + "_to_100"] = perPage / perPage100;
    }
}

} // namespace

BENCHMARK(BM_BookSessionScript)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
