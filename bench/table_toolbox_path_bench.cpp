// The table toolbox's "delete matched rows" as a user runs it, measured on the
// whole process: session scripts run by the shell (`quorvane run`), each in
// a child process whose processor time comes from the operating system
// (wait4's rusage). A document holding 100,000 table rows, as a hundred tables
// of 1,000 rows or ten of 10,000 (each in a frame of its own), every other
// row's first cell a number (the others empty), is made once and saved, so
// that both sizes do the same work, well above the noise of starting a
// process, and differ only in how long their tables are; then, in turn:
//   - open.qvs opens it and the toolbox on the rows-by-pattern panel and
//     types the pattern \d+;
//   - delete.qvs does the same and clicks "delete matched rows" (half the
//     rows go, a run of one row each: the worst case for runs);
//   - undo.qvs does the same and undoes the step.
// Deleting costs delete.qvs less open.qvs, its undo undo.qvs less
// delete.qvs: the least time of each over a few turns run in turn. Reported per table row, and
// the 10,000-row figures as ratios to the 1,000-row ones (within 1.2 is the
// goal). Nothing fails on time.
//
// BM_ToolboxOperations drives the toolbox's other operations the same way on
// one table of 1,000 or 10,000 rows (3 columns, a header row, every other row
// empty, threaded through frames of some 35 rows each): each operation's script
// against one that opens the document and the toolbox on the same panel with
// the same selection. Reported per row, the 10,000-row figure as a ratio to
// the 1,000-row one (within 1.5 is the goal), and the operation's peak
// resident size as a ratio to opening (within 2 is the goal).

#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 9;

using Run = qbench::ShellRun;
using qbench::ShellPath;

Run RunOnce(const fs::path& script) {
    return qbench::RunShellScript(script);
}

// What `with` costs more than `without`: the two run in turn, and the least
// time of each counts (a neighbour on the shared machine only ever adds to
// a run's processor time, so the least is the one it disturbed least).
Run Difference(const fs::path& with, const fs::path& without, int turns = kTurns) {
    double bestWith = 0, bestWithout = 0;
    for (int i = 0; i < turns; ++i) {
        const Run a = RunOnce(with), b = RunOnce(without);
        if (!a.ok || !b.ok) return {};
        bestWith = i == 0 ? a.seconds : std::min(bestWith, a.seconds);
        bestWithout = i == 0 ? b.seconds : std::min(bestWithout, b.seconds);
    }
    return {bestWith - bestWithout, 0, true};
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A folder of this run's scratch folder, which goes when the run ends.
fs::path Folder(const std::string& name) {
    static const qtest::ScratchDir root;
    const fs::path folder = root / name;
    fs::create_directories(folder);
    return folder;
}

constexpr int kAllRows = 100000;

// The document with tables of `rows` rows, and the three scripts beside it.
bool MakeScripts(const fs::path& folder, int rows) {
    // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) on chains
    // of string concatenation.
    std::string make = "new rows\n";
    for (int k = 0; k < kAllRows / rows; ++k) {
        const std::string frame = std::to_string(k);
        make.append("frame T").append(frame).append(" 36 36 520 760 \"表\\n\"\n");
        make.append("table T").append(frame).append(" ").append(std::to_string(rows));
        make.append(" 2\n");
        for (int r = 1; r < rows; r += 2) {
            const std::string row = std::to_string(r);
            make.append("cell T").append(frame).append(" ").append(row).append(" 0 第");
            make.append(row).append("号\n");
        }
    }
    make += "save table.qvd\n";
    Write(folder / "make.qvs", make);
    if (!RunOnce(folder / "make.qvs").ok) return false;
    const std::string open = "open table.qvd\n"
                             "action \"Quorvane Tools\"\n"
                             "tool \"Table\"\n"
                             "widget row kSelectionListWidgetID 5\n"
                             "widget type kRowPatternPatternWidgetID \"\\\\d+\"\n";
    const std::string remove = open + "widget click kDeleteMatchingRowsButtonWidgetID\n"
                                      "expect step Table\n";
    Write(folder / "open.qvs", open);
    Write(folder / "delete.qvs", remove);
    Write(folder / "undo.qvs", remove + "undo\n");
    return true;
}

std::map<std::string, double> gPerRow; // figure and rows -> seconds per row

void Report(benchmark::State& state, const std::string& name, double seconds, int rows) {
    const double perRow = seconds / kAllRows;
    gPerRow[name + std::to_string(rows)] = perRow;
    state.counters[name + "_us_per_row"] = perRow * 1e6;
    if (rows != 1000 && gPerRow.count(name + "1000"))
        state.counters[name + "_ratio_to_1000"] = perRow / gPerRow[name + "1000"];
}

void BM_ToolboxDeleteMatchedRows(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const fs::path folder = Folder("rows-" + std::to_string(rows));
    if (!MakeScripts(folder, rows)) {
        state.SkipWithError("the table could not be made");
        return;
    }
    Run removed, undone;
    for (auto _ : state) {
        removed = Difference(folder / "delete.qvs", folder / "open.qvs");
        undone = Difference(folder / "undo.qvs", folder / "delete.qvs");
    }
    if (!removed.ok || !undone.ok) {
        state.SkipWithError("a script failed (see its .log)");
        return;
    }
    state.counters["rows"] = rows;
    Report(state, "delete", removed.seconds, rows);
    Report(state, "undo", undone.seconds, rows);
}
BENCHMARK(BM_ToolboxDeleteMatchedRows)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One operation of the toolbox: its panel, the selection and options set
// before the click (ROWS stands for the table's rows, BODY for its body
// rows), and its button.
struct Operation {
    const char* name;
    int panel;
    const char* options;
    const char* button;
};

const Operation kOperations[] = {
    {"fill_down", 11, "select cells T 0 0 ROWS 3\nwidget click kFillVerticallyCheckBoxWidgetID\n",
     "kFillFromNeighboursButtonWidgetID"},
    {"write_column", 12, "select cells T 1 2 BODY 1\nwidget type kEmptyCellTextWidgetID \"无\"\n",
     "kFillEmptyCellsButtonWidgetID"},
    {"delete_last_column", 9,
     "widget click kColumnPositionLastRadioWidgetID\n"
     "widget value kColumnPositionLastCountWidgetID 1\n",
     "kDeleteColumnsByPositionButtonWidgetID"},
    {"row_heights_fill_frames", 3,
     "widget click kFillRowGapsRadioWidgetID\nwidget value kLargestGapWidgetID 100\n",
     "kSetRowHeightsButtonWidgetID"},
    {"rows_side_by_side", 12,
     "select cells T 0 0 ROWS 3\nwidget value kSideBySideBlocksWidgetID 3\n",
     "kArrangeRowsSideBySideButtonWidgetID"},
    {"labels", 0, "widget entry kTableLabelObjectStyleWidgetID 3\n",
     "kAddTableLabelsButtonWidgetID"},
};

std::string WithRows(std::string text, int rows) {
    for (auto at = text.find("ROWS"); at != std::string::npos; at = text.find("ROWS"))
        text.replace(at, 4, std::to_string(rows));
    for (auto at = text.find("BODY"); at != std::string::npos; at = text.find("BODY"))
        text.replace(at, 4, std::to_string(rows - 1));
    return text;
}

// Frames that end short of a whole number of rows, so that each part leaves
// a gap for the rows to fill.
constexpr int kRowsPerFrame = 30;

// One table of `rows` rows threaded through frames, saved beside the scripts.
bool MakeThreadedTable(const fs::path& folder, int rows) {
    std::string make =
        "new rows\nstylefont \"[Basic Paragraph]\" \"WenQuanYi Micro Hei\" Regular\n";
    const int frames = rows / kRowsPerFrame + 2;
    std::string names;
    for (int k = 0; k < frames; ++k) {
        std::string name("T");
        name += std::to_string(k);
        make.append("frame ").append(k == 0 ? "T" : name).append(" 36 36 520 710");
        make.append(k == 0 ? " \"表\\n\"\n" : "\n");
        names.append(" ").append(k == 0 ? "T" : name);
    }
    make.append("select items").append(names).append("\naction \"Link TextFrames\"\n");
    // At the story's end, so that its parts are what fills the frames.
    make.append("table T ").append(std::to_string(rows)).append(" 3 2 1 0\n");
    for (int r = 1; r < rows; r += 2)
        for (int c = 0; c < 3; ++c) {
            make.append("cell T ").append(std::to_string(r)).append(" ").append(std::to_string(c));
            make.append(" 第").append(std::to_string(r)).append("号\n");
        }
    make += "objectstyle 续表框 None\nsave table.qvd\n";
    Write(folder / "make.qvs", make);
    return RunOnce(folder / "make.qvs").ok;
}

// The scripts of one operation: open.qvs stops short of the click.
void WriteOperationScripts(const fs::path& folder, const Operation& op, int rows) {
    std::string open = "open table.qvd\naction \"Quorvane Tools\"\ntool \"Table\"\n";
    open.append("widget row kSelectionListWidgetID ").append(std::to_string(op.panel));
    open.append("\n").append(WithRows(op.options, rows));
    std::string click = open;
    click.append("widget click ").append(op.button).append("\nexpect step Table\n");
    Write(folder / (std::string(op.name) + "-open.qvs"), open);
    Write(folder / (std::string(op.name) + ".qvs"), click);
}

void BM_ToolboxOperations(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const fs::path folder = Folder("operations-" + std::to_string(rows));
    if (!MakeThreadedTable(folder, rows)) {
        state.SkipWithError("the table could not be made");
        return;
    }
    for (auto _ : state) {
        for (const Operation& op : kOperations) {
            WriteOperationScripts(folder, op, rows);
            const fs::path with = folder / (std::string(op.name) + ".qvs");
            const fs::path without = folder / (std::string(op.name) + "-open.qvs");
            // Fewer turns: each operation costs seconds of its own, far above the noise.
            const Run cost = Difference(with, without, 3);
            const Run peak = RunOnce(with), opened = RunOnce(without);
            if (!cost.ok || !peak.ok || !opened.ok) {
                state.counters[std::string(op.name) + "_failed"] = 1;
                continue;
            }
            const double perRow = cost.seconds / rows;
            const std::string key = std::string(op.name) + "@";
            gPerRow[key + std::to_string(rows)] = perRow;
            state.counters[std::string(op.name) + "_us_per_row"] = perRow * 1e6;
            state.counters[std::string(op.name) + "_peak_to_open"] = peak.peakMiB / opened.peakMiB;
            if (rows != 1000 && gPerRow.count(key + "1000"))
                state.counters[std::string(op.name) + "_ratio_to_1000"] =
                    perRow / gPerRow[key + "1000"];
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ToolboxOperations)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
