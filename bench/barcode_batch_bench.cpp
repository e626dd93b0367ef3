// 1,000 EAN-13 barcodes written as EPS files, as a user writes them: the
// barcode dialog driven by a session script through the shell (`quorvane
// run`), against `zint --batch` writing the same codes as EPS files, each a
// whole process in a child, in turns A B A B in one run. The figures are the
// median processor time (user and system, from wait4) and wall time of each;
// the shell's side also opens a new document, so its figure is an upper
// bound of the run. Quorvane's files are made durable with one sync of the
// file system before they take their names, and the folder is synced once;
// zint syncs nothing. Reported as counters and ratios; nothing fails on time.
// The shell's fixed cost (start-up, the document, opening and closing the
// dialog with no codes typed) is measured in the same turns, so that the
// note can tell what the codes themselves cost.
//
//   build/bench/barcode_batch_bench

#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 5;

// EAN-13 codes: twelve digits and their check digit.
std::vector<std::string> Codes(int count) {
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) {
        std::string digits = "978" + std::to_string(100000000 + i * 7919);
        int sum = 0;
        for (int d = 0; d < 12; ++d)
            sum += (digits[d] - '0') * (d % 2 ? 3 : 1);
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
        codes.push_back(digits);
    }
    return codes;
}

// With no codes, the dialog is opened and closed with its list left empty.
fs::path QuorvaneScript(const fs::path& folder, const std::vector<std::string>& codes,
                        const std::string& name = "barcodes.qvs") {
    std::string list;
    for (const std::string& c : codes)
        list += (list.empty() ? "" : "\\n") + c;
    const fs::path script = folder / name;
    std::ofstream out(script);
    out << "new barcodes\n"
           "dialog open kVoraDDialogBoss\n"
           "answer chooser q\n"
           "widget click kVoraDChooseFolderButtonWidgetID\n";
    if (!codes.empty()) out << "widget type kVoraDCodeListWidgetID \"" << list << "\"\n";
    out << "dialog close\n"
           "expect steps 0\n";
    return script;
}

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Ean13Batch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    qtest::ScratchDir scratch;
    const std::vector<std::string> codes = Codes(count);
    const fs::path script = QuorvaneScript(scratch.path(), codes);
    const fs::path fixedScript = QuorvaneScript(scratch.path(), {}, "fixed.qvs");
    {
        std::ofstream list(scratch / "codes.txt");
        for (const std::string& c : codes)
            list << c << '\n';
    }
    std::vector<double> ours, theirs, oursWall, theirsWall, fixed;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            for (const char* side : {"q", "z"}) {
                fs::remove_all(scratch / side);
                fs::create_directory(scratch / side);
            }
            const qbench::ShellRun q = qbench::RunShellScript(script);
            const qbench::ShellRun z =
                qbench::RunProgram({"/usr/bin/zint", "-b", "EANX", "--batch", "--mirror",
                                    "--filetype=EPS", "-i", (scratch / "codes.txt").string()},
                                   (scratch / "zint.log").string(), scratch / "z");
            if (!q.ok || !z.ok || FilesIn(scratch / "q") != codes.size() ||
                FilesIn(scratch / "z") != codes.size()) {
                state.SkipWithError("a run failed or wrote another number of files (see the logs)");
                return;
            }
            fs::remove_all(scratch / "q");
            fs::create_directory(scratch / "q");
            const qbench::ShellRun f = qbench::RunShellScript(fixedScript);
            if (!f.ok || FilesIn(scratch / "q") != 0) {
                state.SkipWithError("the run without codes failed or wrote files (see its log)");
                return;
            }
            fixed.push_back(f.seconds);
            ours.push_back(q.seconds), theirs.push_back(z.seconds);
            oursWall.push_back(q.wallSeconds), theirsWall.push_back(z.wallSeconds);
        }
    }
    state.counters["codes"] = count;
    state.counters["quorvane_cpu_ms"] = Median(ours) * 1000;
    state.counters["zint_cpu_ms"] = Median(theirs) * 1000;
    state.counters["cpu_ratio"] = Median(ours) / Median(theirs);
    state.counters["quorvane_wall_ms"] = Median(oursWall) * 1000;
    state.counters["zint_wall_ms"] = Median(theirsWall) * 1000;
    state.counters["wall_ratio"] = Median(oursWall) / Median(theirsWall);
    state.counters["quorvane_fixed_cpu_ms"] = Median(fixed) * 1000;
}
BENCHMARK(BM_Ean13Batch)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
