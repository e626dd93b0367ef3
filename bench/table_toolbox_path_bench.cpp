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
// delete.qvs: the median of the differences of pairs run in turn. Reported per table row, and
// the 10,000-row figures as ratios to the 1,000-row ones (within 1.2 is the
// goal). Nothing fails on time.
//
// BM_ToolboxOperations drives every operation of the toolbox's panels 1 to 14
// the same way on one table of 1,000 and one of 10,000 rows (3 columns, a header
// row, every other row empty, threaded through frames of some 30 rows each):
// each operation's script against one that opens the document and the toolbox
// on the same panel with the same selection. Unmerging runs on a table of as
// many rows each merged over two columns, imported from a workbook (the session
// scripts merge no cells); transposing on a table of a hundredth of the rows
// as wide as its frame (10 and 100 rows: a table has at most 200 columns, and
// no column narrower than 3 pt).
//
// The machine is shared, so one run of a script says little: a neighbour adds
// tens of milliseconds to a whole process now and then, as much as a cheap
// operation costs on 1,000 rows. Each operation is therefore measured in
// rounds (QUORVANE_TOOLBOX_ROUNDS, 9 by default): a round runs the operation's
// script and its opening script in turn (A B A B ...) several times on the
// 1,000-row table, where both are short, and once on the 10,000-row one. The
// operation's cost in a pair is A less B; a round's 1,000-row cost is the
// median of its pairs; the round's ratio per row is its 10,000-row cost per
// row over its 1,000-row cost per row, so that both sides of a ratio saw the
// same neighbours. Printed as a table at the end: the median of every figure,
// the range that bounds the median at about 95% and the least and greatest
// over the rounds; the ratio of the medians and the greatest ratio their
// bounds allow (within 1.5 is the goal: none is given for an operation whose
// 1,000-row cost is lost in the noise), the median and spread of the ratios of
// the rounds, and the peak resident size of the operation against opening the
// same document (within 2 is the goal), with the machine's load average before
// and after. QUORVANE_TOOLBOX_OPERATIONS (names joined by commas) runs only
// those operations.

#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 9;

using Run = qbench::ShellRun;
using qbench::ShellPath;

Run RunOnce(const fs::path& script) {
    return qbench::RunShellScript(script);
}

// One pair run in turn: what `with` costs more than `without`, and the peak
// resident size of `with` as a share of that of `without`.
struct Pair {
    double seconds = 0;
    double peakRatio = 0;
    bool ok = false;
};

Pair RunPair(const fs::path& with, const fs::path& without) {
    const Run a = RunOnce(with), b = RunOnce(without);
    if (!a.ok || !b.ok || b.peakMiB <= 0) return {};
    return {a.seconds - b.seconds, a.peakMiB / b.peakMiB, true};
}

// The middle of some figures (the mean of the two middle ones for an even
// count), and their least and greatest: a neighbour on the shared machine
// moves a few pairs far, the median hardly. `low` and `high` bound the median
// at about 95% whatever the figures' distribution: the ones ranked
// n/2 -+ 0.98 sqrt(n), between which the true median lies unless at least
// that many more pairs than chance fell on one side of it.
struct Summary {
    double median = 0, least = 0, greatest = 0;
    double low = 0, high = 0;
};

Summary Summarize(std::vector<double> figures) {
    if (figures.empty()) return {};
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
    const double reach = 0.98 * std::sqrt(static_cast<double>(n));
    const auto rank = [n](double r) {
        return static_cast<size_t>(std::clamp(r, 1.0, static_cast<double>(n))) - 1;
    };
    return {median, figures.front(), figures.back(), figures[rank(std::floor(n / 2.0 - reach))],
            figures[rank(std::ceil(n / 2.0 + reach + 1))]};
}

// What `with` costs more than `without`: the median of `turns` pairs.
Run Difference(const fs::path& with, const fs::path& without, int turns = kTurns) {
    std::vector<double> costs;
    for (int i = 0; i < turns; ++i) {
        const Pair pair = RunPair(with, without);
        if (!pair.ok) return {};
        costs.push_back(pair.seconds);
    }
    return {Summarize(costs).median, 0, true};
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

// The document an operation runs on.
enum class Document {
    kThreaded, // the table of `rows` rows threaded through frames
    kMerged,   // a table of `rows` rows each of one merged cell, imported from a workbook
    kSmall,    // a table of `rows` / 100 rows as wide as its frame: transposing makes as
               // many columns, and a column is 3 pt wide at least
};

// One operation of the toolbox: its panel (the row of the panel list, from
// 0), the selection and options set before the click (ROWS stands for the
// table's rows, BODY for its body rows, HALF for half of them, LAST for the
// last row), its button and the undo step it leaves. What the options do
// (another operation first, such as adding the labels that removing takes
// away) is in both scripts, so that the difference is the operation's own.
struct Operation {
    const char* name;
    int panel;
    const char* options;
    const char* button;
    const char* step = "Table";
    Document document = Document::kThreaded;
};

constexpr const char* kAddLabels = "widget entry kTableLabelObjectStyleWidgetID 3\n"
                                   "widget click kAddTableLabelsButtonWidgetID\n";

const Operation kOperations[] = {
    // Panel 1: continued-table labels.
    {"labels", 0, "widget entry kTableLabelObjectStyleWidgetID 3\n",
     "kAddTableLabelsButtonWidgetID"},
    {"remove_labels", 0, kAddLabels, "kRemoveTableLabelsButtonWidgetID"},
    {"refresh_labels", 0, kAddLabels, "kRefreshTableLabelsButtonWidgetID"},
    // Panel 2: splitting, empty lines.
    {"split_table", 1, "select cells T HALF 0\n", "kSplitTableButtonWidgetID"},
    {"delete_empty_lines", 1, "", "kDeleteEmptyLinesButtonWidgetID"},
    // Panel 3: column widths, maximum row height.
    {"column_widths_to_frame", 2, "widget click kWidthOfTextFrameRadioWidgetID\n",
     "kSetColumnWidthsButtonWidgetID"},
    {"max_row_height", 2,
     "widget click kMaxRowHeightCheckBoxWidgetID\nwidget value kMaxRowHeightWidgetID 40\n",
     "kSetMaxRowHeightButtonWidgetID", "Max Row Height"},
    // Panel 4: row heights.
    {"row_heights_fill_frames", 3,
     "widget click kFillRowGapsRadioWidgetID\nwidget value kLargestGapWidgetID 100\n",
     "kSetRowHeightsButtonWidgetID"},
    {"row_heights_smallest", 3, "", "kSetRowHeightsButtonWidgetID"},
    // Panels 5 to 8: patterns.
    {"style_matching_cells", 4, "widget type kCellPatternPatternWidgetID 号\n",
     "kStyleMatchingCellsButtonWidgetID"},
    {"delete_matching_rows", 5, "widget type kRowPatternPatternWidgetID 号\n",
     "kDeleteMatchingRowsButtonWidgetID"},
    {"format_matching_row_as_footer", 5,
     "widget type kRowPatternPatternWidgetID 第LAST号\n"
     "widget click kRowPatternFooterRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID"},
    {"delete_matching_columns", 6, "widget type kColumnPatternPatternWidgetID 数\n",
     "kDeleteMatchingColumnsButtonWidgetID"},
    {"style_matching_column", 6, "widget type kColumnPatternPatternWidgetID 号\n",
     "kStyleMatchingColumnsButtonWidgetID"},
    {"style_matching_tables", 7, "widget type kTablePatternPatternWidgetID 第1号\n",
     "kStyleMatchingTablesButtonWidgetID"},
    // Panels 9 and 10: rows and columns by position.
    {"delete_last_half_of_rows", 8,
     "widget click kRowPositionLastRadioWidgetID\nwidget value kRowPositionLastCountWidgetID "
     "HALF\n",
     "kDeleteRowsByPositionButtonWidgetID"},
    {"first_rows_as_header", 8, "widget value kRowPositionFirstCountWidgetID 2\n",
     "kFormatRowsByPositionButtonWidgetID"},
    {"delete_last_column", 9,
     "widget click kColumnPositionLastRadioWidgetID\n"
     "widget value kColumnPositionLastCountWidgetID 1\n",
     "kDeleteColumnsByPositionButtonWidgetID"},
    {"style_second_column", 9,
     "widget click kColumnPositionNthRadioWidgetID\n"
     "widget value kColumnPositionNthIndexWidgetID 2\n",
     "kStyleColumnsByPositionButtonWidgetID"},
    // Panel 11: table style (the workbook import has a benchmark of its own).
    {"apply_table_style", 10, "", "kApplyTableStyleButtonWidgetID"},
    // Panel 12: merged cells, fills, repeated lines.
    {"unmerge_all", 11, "", "kUnmergeAllCellsButtonWidgetID", "Table", Document::kMerged},
    {"fill_down", 11, "select cells T 0 0 ROWS 3\nwidget click kFillVerticallyCheckBoxWidgetID\n",
     "kFillFromNeighboursButtonWidgetID"},
    {"delete_repeated_column", 11,
     "select cells T 1 0\nwidget click kRepeatedColumnsRadioWidgetID\n",
     "kDeleteRepeatedLinesButtonWidgetID"},
    // Panel 13: repeated cells, empty cells, transposing, column order, rows side by side.
    {"clear_repeated_cells", 12,
     "select cells T 1 0 BODY 3\nwidget click kRepeatsAlongRowsRadioWidgetID\n",
     "kClearRepeatedCellsButtonWidgetID"},
    {"write_column", 12, "select cells T 1 2 BODY 1\nwidget type kEmptyCellTextWidgetID \"无\"\n",
     "kFillEmptyCellsButtonWidgetID"},
    {"transpose", 12, "select cells T 0 0\n", "kTransposeTableButtonWidgetID", "Table",
     Document::kSmall},
    {"toggle_column_order", 12, "select cells T 0 0\n", "kToggleTableSettingButtonWidgetID"},
    {"rows_side_by_side", 12,
     "select cells T 0 0 ROWS 3\nwidget value kSideBySideBlocksWidgetID 3\n",
     "kArrangeRowsSideBySideButtonWidgetID"},
    // Panel 14: a list of column widths.
    {"apply_column_widths", 13,
     "select cells T 0 0\nwidget click kLoadColumnWidthsButtonWidgetID\n"
     "widget value kColumnWidthListWidgetID/0/kColumnWidthBoxWidgetID 120.25\n",
     "kApplyColumnWidthsButtonWidgetID"},
};

// The rows of the table an operation runs on, for a benchmark of `rows` rows.
int TableRows(const Operation& op, int rows) {
    return op.document == Document::kSmall ? rows / 100 : rows;
}

std::string WithRows(std::string text, int rows) {
    const std::pair<const char*, int> tokens[] = {
        {"ROWS", rows}, {"BODY", rows - 1}, {"HALF", rows / 2}, {"LAST", rows - 1}};
    for (const auto& [token, value] : tokens) {
        const std::string name(token);
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, name.size(), std::to_string(value));
    }
    return text;
}

// Frames that end short of a whole number of rows, so that each part leaves
// a gap for the rows to fill.
constexpr int kRowsPerFrame = 30;

// One table of `rows` rows threaded through frames, saved beside the scripts
// as `name`: the odd rows read 第N号 | N数 | N数 (the last column repeats the
// one before it, for the operations on repeats), the even ones are empty.
bool MakeThreadedTable(const fs::path& folder, int rows, const std::string& name,
                       bool frameWide = false) {
    std::string make =
        "new rows\nstylefont \"[Basic Paragraph]\" \"WenQuanYi Micro Hei\" Regular\n";
    const int frames = rows / kRowsPerFrame + 2;
    std::string names;
    for (int k = 0; k < frames; ++k) {
        std::string frame("T");
        frame += std::to_string(k);
        make.append("frame ").append(k == 0 ? "T" : frame).append(" 36 36 520 710");
        make.append(k == 0 ? " \"表\\n\"\n" : "\n");
        names.append(" ").append(k == 0 ? "T" : frame);
    }
    make.append("select items").append(names).append("\naction \"Link TextFrames\"\n");
    // At the story's end, so that its parts are what fills the frames.
    make.append("table T ").append(std::to_string(rows)).append(" 3 2 1 0\n");
    for (int r = 1; r < rows; r += 2)
        for (int c = 0; c < 3; ++c) {
            const std::string row = std::to_string(r);
            make.append("cell T ").append(row).append(" ").append(std::to_string(c));
            if (c > 0)
                make.append(" ").append(row).append("数\n");
            else
                make.append(" 第").append(row).append("号\n");
        }
    if (frameWide)
        make += "action \"Quorvane Tools\"\ntool \"Table\"\nwidget row kSelectionListWidgetID 2\n"
                "widget click kWidthOfTextFrameRadioWidgetID\n"
                "widget click kSetColumnWidthsButtonWidgetID\nexpect step Table\ndialog cancel\n";
    make.append("objectstyle 续表框 None\nsave ").append(name).append("\n");
    Write(folder / "make.qvs", make);
    return RunOnce(folder / "make.qvs").ok;
}

// A table of `rows` rows, each of one cell merged over two columns, imported
// through the toolbox from a workbook the tests' generator writes.
bool MakeMergedTable(const fs::path& folder, int rows) {
    const std::string xlsx = (folder / "merges.xlsx").string();
    const std::string command = std::string("/usr/bin/python3 '") + QUORVANE_SOURCE_DIR +
                                "/tests/workbook/fixtures/make_workbooks.py' merges '" + xlsx +
                                "' " + std::to_string(rows);
    if (std::system(command.c_str()) != 0) return false;
    std::string make = "new rows\nframe T 36 36 520 710 \"表\"\nselect items T\n"
                       "action \"Quorvane Tools\"\ntool \"Table\"\n"
                       "widget row kSelectionListWidgetID 10\n";
    make.append("answer chooser ").append(xlsx).append("\n");
    make += "widget click kChooseExcelFilesButtonWidgetID\n"
            "widget click kListExcelSheetsButtonWidgetID\n"
            "widget click kImportExcelSheetsButtonWidgetID\n"
            "expect step Table\ndialog cancel\nsave merged.qvd\n";
    Write(folder / "make-merged.qvs", make);
    return RunOnce(folder / "make-merged.qvs").ok;
}

const char* DocumentFile(Document document) {
    switch (document) {
    case Document::kMerged:
        return "merged.qvd";
    case Document::kSmall:
        return "small.qvd";
    case Document::kThreaded:
        break;
    }
    return "table.qvd";
}

// The scripts of one operation: open.qvs stops short of the click.
void WriteOperationScripts(const fs::path& folder, const Operation& op, int rows) {
    std::string open = "open ";
    open.append(DocumentFile(op.document));
    open.append("\naction \"Quorvane Tools\"\ntool \"Table\"\n");
    open.append("widget row kSelectionListWidgetID ").append(std::to_string(op.panel));
    open.append("\n").append(WithRows(op.options, TableRows(op, rows)));
    std::string click = open;
    click.append("widget click ").append(op.button).append("\nexpect step \"");
    click.append(op.step).append("\"\n");
    Write(folder / (std::string(op.name) + "-open.qvs"), open);
    Write(folder / (std::string(op.name) + ".qvs"), click);
}

// Whether the operation is among those QUORVANE_TOOLBOX_OPERATIONS names
// (all when it is unset), so that one operation can be mended and measured
// at a time.
bool Chosen(const Operation& op) {
    const char* chosen = std::getenv("QUORVANE_TOOLBOX_OPERATIONS");
    if (!chosen || !*chosen) return true;
    const std::string list = std::string(",") + chosen + ",";
    return list.find(std::string(",") + op.name + ",") != std::string::npos;
}

constexpr int kSmallRows = 1000;
constexpr int kLargeRows = 10000;
// The pairs of a round on the smaller table, whose operations cost little more
// than the noise of a whole process.
constexpr int kSmallPairsPerRound = 5;

int Rounds() {
    const char* rounds = std::getenv("QUORVANE_TOOLBOX_ROUNDS");
    const int n = rounds && *rounds ? std::atoi(rounds) : 9;
    return std::max(n, 1);
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// One operation's figures over all its rounds.
struct OperationFigures {
    std::string name;
    bool ok = false;
    Summary smallPerRow, largePerRow, ratio, peakToOpen; // microseconds per row; ratios
};

struct TableReport {
    std::string loadBefore, loadAfter;
    int rounds = 0;
    std::vector<OperationFigures> operations;
};
TableReport gTable;

bool MakeDocuments(const fs::path& folder, int rows) {
    bool needMerged = false, needSmall = false;
    for (const Operation& op : kOperations)
        if (Chosen(op)) {
            needMerged = needMerged || op.document == Document::kMerged;
            needSmall = needSmall || op.document == Document::kSmall;
        }
    return MakeThreadedTable(folder, rows, "table.qvd") &&
           (!needSmall || MakeThreadedTable(folder, rows / 100, "small.qvd", true)) &&
           (!needMerged || MakeMergedTable(folder, rows));
}

// The operation's rounds on both tables (the scripts are in `small` and
// `large`).
OperationFigures MeasureOperation(const Operation& op, const fs::path& small, const fs::path& large,
                                  int rounds) {
    OperationFigures figures;
    figures.name = op.name;
    const std::string with = std::string(op.name) + ".qvs";
    const std::string without = std::string(op.name) + "-open.qvs";
    const double smallRows = TableRows(op, kSmallRows), largeRows = TableRows(op, kLargeRows);
    std::vector<double> smallPerRow, largePerRow, ratios, peaks;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> roundSmall;
        for (int i = 0; i < kSmallPairsPerRound; ++i) {
            const Pair pair = RunPair(small / with, small / without);
            if (!pair.ok) return figures;
            roundSmall.push_back(pair.seconds / smallRows * 1e6);
            smallPerRow.push_back(roundSmall.back());
        }
        const Pair pair = RunPair(large / with, large / without);
        if (!pair.ok) return figures;
        largePerRow.push_back(pair.seconds / largeRows * 1e6);
        peaks.push_back(pair.peakRatio);
        const double smallCost = Summarize(roundSmall).median;
        if (smallCost > 0) ratios.push_back(largePerRow.back() / smallCost);
    }
    figures.ok = true;
    figures.smallPerRow = Summarize(smallPerRow);
    figures.largePerRow = Summarize(largePerRow);
    figures.ratio = Summarize(ratios);
    figures.peakToOpen = Summarize(peaks);
    return figures;
}

void BM_ToolboxOperations(benchmark::State& state) {
    const fs::path small = Folder("operations-" + std::to_string(kSmallRows));
    const fs::path large = Folder("operations-" + std::to_string(kLargeRows));
    if (!MakeDocuments(small, kSmallRows) || !MakeDocuments(large, kLargeRows)) {
        state.SkipWithError("the table could not be made");
        return;
    }
    gTable.rounds = Rounds();
    gTable.loadBefore = LoadAverage();
    for (auto _ : state) {
        for (const Operation& op : kOperations) {
            if (!Chosen(op)) continue;
            WriteOperationScripts(small, op, kSmallRows);
            WriteOperationScripts(large, op, kLargeRows);
            const OperationFigures figures = MeasureOperation(op, small, large, gTable.rounds);
            gTable.operations.push_back(figures);
            const std::string name(op.name);
            if (!figures.ok) {
                state.counters[name + "_failed"] = 1;
                continue;
            }
            state.counters[name + "_ratio_to_1000"] = figures.ratio.median;
            state.counters[name + "_peak_to_open"] = figures.peakToOpen.median;
        }
    }
    gTable.loadAfter = LoadAverage();
}
BENCHMARK(BM_ToolboxOperations)->Iterations(1)->Unit(benchmark::kSecond);

std::string Figures(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A median per row, the range that bounds it and the least and greatest.
std::string PerRow(const Summary& s) {
    return Figures("%.2f ", s.median, 0) + Figures("[%.2f, %.2f] ", s.low, s.high) +
           Figures("(%.2f to %.2f)", s.least, s.greatest);
}

// The ratio of the medians and, when the smaller table's median is bounded
// away from nothing, the greatest ratio its bounds allow: a cheap operation
// whose cost on 1,000 rows is lost in the noise of a whole process gets no bound.
std::string RatioOfMedians(const OperationFigures& op) {
    if (op.smallPerRow.median <= 0) return "(1,000 rows: within noise)";
    const std::string ratio = Figures("%.2f", op.largePerRow.median / op.smallPerRow.median, 0);
    if (op.smallPerRow.low <= 0) return ratio + " (1,000 rows: within noise)";
    return ratio + Figures(" (at most %.2f)", op.largePerRow.high / op.smallPerRow.low, 0);
}

void PrintTable(const TableReport& table) {
    if (table.operations.empty()) return;
    std::printf("\nToolbox operations, %d rounds (each %d pairs on %d rows, 1 on %d), "
                "load average %s before, %s after, %u processors.\n"
                "Microseconds of processor time per row: median [bounds of the median at "
                "about 95%%] (least to greatest); ratio: 10,000 rows per row to 1,000 rows.\n",
                table.rounds, kSmallPairsPerRound, kSmallRows, kLargeRows, table.loadBefore.c_str(),
                table.loadAfter.c_str(), static_cast<unsigned>(sysconf(_SC_NPROCESSORS_ONLN)));
    std::printf("| operation | us/row at 1,000 | us/row at 10,000 | ratio of medians | ratio per "
                "round | peak/opening at 10,000 |\n|---|---|---|---|---|---|\n");
    for (const OperationFigures& op : table.operations) {
        if (!op.ok) {
            std::printf("| %s | failed (see its .log) |\n", op.name.c_str());
            continue;
        }
        std::printf("| %s | %s | %s | %s | %s | %s |\n", op.name.c_str(),
                    PerRow(op.smallPerRow).c_str(), PerRow(op.largePerRow).c_str(),
                    RatioOfMedians(op).c_str(),
                    (Figures("%.2f ", op.ratio.median, 0) +
                     Figures("(%.2f to %.2f)", op.ratio.least, op.ratio.greatest))
                        .c_str(),
                    (Figures("%.2f ", op.peakToOpen.median, 0) +
                     Figures("(%.2f to %.2f)", op.peakToOpen.least, op.peakToOpen.greatest))
                        .c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable(gTable);
    return 0;
}
