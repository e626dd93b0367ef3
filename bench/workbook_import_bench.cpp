// The workbook import against openpyxl (read-only, Debian's, through
// /usr/bin/python3) reading every cell of the same file, in one run:
//   - whole process against whole process: the shell (`quorvane run`) runs a
//     session script that imports the sheet from the table toolbox as
//     examples/workbook-import.qvs does (chooser, list, import), against
//     openpyxl's whole process; each in a child process whose wall time and
//     peak resident size come from the operating system (wait4). At
//     100,000 x 10 (a million cells) and 10,000 x 10. The shell's own start
//     (the same script without the import) is reported too, and what saving
//     and drawing the page cost after the 100,000-row import.
//   - in this process: listing the 100,000 x 10 workbook (the import's
//     reader: the accepted application and which sheets hold rows) and the
//     host's filter reading all of its million cells.
//   - the filter's reading of the 100,000 x 10 sheet through its own XML
//     scanner and through expat, in the same run (BM_SheetXmlReaders).
//   - a workbook of 1,000 and one of 4,000 small sheets imported whole
//     through the shell: the processor time of a sheet at each size, and
//     their ratio (BM_ImportManySheets; goal: within 1.5).
// Half the cells are text (inline strings: the generator writes in constant
// memory), half numbers, one column of them in #,##0.00 and one a Chinese
// date, so that the number formats are applied as they are read. The workbooks are written by the
// generator (xlsxwriter) before anything is timed. Each figure is the best of a few runs (the
// machine is shared); reported as ratios (openpyxl's time over ours; at least 10 is the goal);
// never fails on time.

#include "ShellScriptRun.h"
#include "host/text/import/XlsxWorkbook.h"
#include "support/ScratchDir.h"
#include "tables/workbook/XlsxPackage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kPython = "/usr/bin/python3";
const std::string kGenerator = QUORVANE_SOURCE_DIR "/tests/workbook/fixtures/make_workbooks.py";
constexpr int kRuns = 3;

struct ProcessRun {
    double seconds = 1e300;
    double peakMiB = 0;
    bool ok = false;
};

// Runs the program with its arguments in a child process, its output
// dropped; wall time and peak resident size as the system counts them.
ProcessRun RunProcess(const std::vector<std::string>& argv) {
    const qbench::ShellRun run = qbench::RunProgram(argv, "/dev/null");
    return {run.wallSeconds, run.peakMiB, run.ok};
}

// The best of a few runs; the peak of the fastest.
ProcessRun Best(const std::vector<std::string>& argv) {
    ProcessRun best;
    for (int i = 0; i < kRuns; ++i) {
        const ProcessRun r = RunProcess(argv);
        if (!r.ok) return r;
        if (r.seconds < best.seconds) best = r;
    }
    return best;
}

// A session script importing the workbook from the table toolbox into a
// frame's story, as the example does, then `tail` (saving or drawing).
fs::path ImportScript(const fs::path& folder, const std::string& name, const fs::path& workbook,
                      bool import, const std::string& tail) {
    const fs::path path = folder / (name + ".qvs");
    std::ofstream out(path);
    out << "new bench\n"
           "stylefont \"[Basic Paragraph]\" \"WenQuanYi Micro Hei\" Regular\n"
           "frame Sheets 54 54 504 684 \"表\"\n"
           "font Sheets \"WenQuanYi Micro Hei\" Regular 10\n"
           "select items Sheets\n";
    if (import)
        out << "action \"Quorvane Tools\"\n"
               "tool \"Table\"\n"
               "widget row kSelectionListWidgetID 10\n"
               "answer chooser "
            << workbook.string()
            << "\n"
               "widget click kChooseExcelFilesButtonWidgetID\n"
               "widget click kListExcelSheetsButtonWidgetID\n"
               "widget click kImportExcelSheetsButtonWidgetID\n"
               "expect step \"Table\"\n"
               "dialog cancel\n";
    out << tail;
    return path;
}

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading every cell as the host's import filter does, its sheet's XML
// through the given reader.
std::size_t FilterCells(const fs::path& file,
                        qhost::xlsx::XmlParserKind parser = qhost::xlsx::XmlParserKind::kScanner) {
    std::string bytes;
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    auto archive = qhost::xlsx::Archive::Open(std::move(bytes));
    if (!archive) return 0;
    qhost::xlsx::Workbook book(*archive);
    book.SetSheetParser(parser);
    qhost::xlsx::SheetContent content;
    if (book.Load(nullptr) != qhost::xlsx::ReadStatus::kOk || book.Sheets().empty() ||
        book.ReadSheet(book.Sheets()[0], 2'000'000, content, nullptr) !=
            qhost::xlsx::ReadStatus::kOk)
        return 0;
    return content.cells.size();
}

void BM_WorkbookImportAgainstOpenpyxl(benchmark::State& state) {
    const qtest::ScratchDir scratch;
    const fs::path large = scratch / "large.xlsx", table = scratch / "table.xlsx";
    const bool made =
        RunProcess({kPython, kGenerator, "large", large.string(), "100000", "10"}).ok &&
        RunProcess({kPython, kGenerator, "large", table.string(), "10000", "10"}).ok;
    if (!made) {
        state.SkipWithError("the generator failed: python3-xlsxwriter (scripts/setup)?");
        return;
    }
    const std::string shell = QUORVANE_SHELL_PATH;
    auto shellRun = [&](const fs::path& script) { return Best({shell, "run", script.string()}); };
    auto openpyxl = [&](const fs::path& file) {
        return Best({kPython, kGenerator, "readbench", file.string()});
    };
    for (auto _ : state) {
        K2Vector<WideString> names;
        bool listed = false;
        double list = 1e300;
        for (int i = 0; i < kRuns; ++i)
            list =
                std::min(list, Seconds([&] { listed = GetXlsxSheetNames(IDFile(large), names); }));
        std::size_t cells = 0;
        double read = 1e300;
        for (int i = 0; i < kRuns; ++i)
            read = std::min(read, Seconds([&] { cells = FilterCells(large); }));
        if (!listed || names.size() != 1 || cells != 1'000'000)
            state.SkipWithError("the listing or the filter's reading lost sheets or cells");

        const ProcessRun start = shellRun(ImportScript(scratch.path(), "start", large, false, ""));
        const ProcessRun import100k =
            shellRun(ImportScript(scratch.path(), "i100k", large, true, ""));
        const ProcessRun import10k =
            shellRun(ImportScript(scratch.path(), "i10k", table, true, ""));
        const ProcessRun py100k = openpyxl(large);
        const ProcessRun py10k = openpyxl(table);
        const ProcessRun save100k = RunProcess({shell, "run",
                                                ImportScript(scratch.path(), "s100k", large, true,
                                                             "save " + (scratch / "s.qvd").string())
                                                    .string()});
        const ProcessRun render100k =
            RunProcess({shell, "run",
                        ImportScript(scratch.path(), "r100k", large, true,
                                     "render " + (scratch / "r.png").string() + " 1")
                            .string()});
        if (!start.ok || !import100k.ok || !import10k.ok || !save100k.ok || !render100k.ok)
            state.SkipWithError("a shell script failed");
        if (!py100k.ok || !py10k.ok)
            state.SkipWithError("openpyxl's reading failed: python3-openpyxl (scripts/setup)?");

        state.counters["list_100k_s"] = list;
        state.counters["read_100k_s"] = read;
        state.counters["shell_start_s"] = start.seconds;
        state.counters["import_100k_s"] = import100k.seconds;
        state.counters["import_100k_peak_MiB"] = import100k.peakMiB;
        state.counters["import_10k_s"] = import10k.seconds;
        state.counters["import_10k_peak_MiB"] = import10k.peakMiB;
        state.counters["openpyxl_100k_s"] = py100k.seconds;
        state.counters["openpyxl_100k_peak_MiB"] = py100k.peakMiB;
        state.counters["openpyxl_10k_s"] = py10k.seconds;
        state.counters["import_save_100k_s"] = save100k.seconds;
        state.counters["import_render_100k_s"] = render100k.seconds;
        state.counters["import_render_100k_peak_MiB"] = render100k.peakMiB;
        state.counters["list_ratio"] = py100k.seconds / list;
        state.counters["read_ratio"] = py100k.seconds / read;
        state.counters["import_100k_ratio"] = py100k.seconds / import100k.seconds;
        state.counters["import_10k_ratio"] = py10k.seconds / import10k.seconds;
    }
}
BENCHMARK(BM_WorkbookImportAgainstOpenpyxl)->Iterations(1)->Unit(benchmark::kSecond);

// A workbook of many small sheets imported whole from the table toolbox: the
// cost of a sheet is the import script's processor time less the same
// script without the import, over the sheets (median of a few runs); the
// figures at 1,000 and 4,000 sheets are set against each other.
double SecondsPerSheet(const fs::path& folder, int sheets) {
    const fs::path book = folder / ("sheets" + std::to_string(sheets) + ".xlsx");
    if (!RunProcess({kPython, kGenerator, "sheets", book.string(), std::to_string(sheets)}).ok)
        return -1;
    const std::string name = std::to_string(sheets);
    const fs::path with = ImportScript(folder, "with" + name, book, true, "");
    const fs::path without = ImportScript(folder, "without" + name, book, false, "");
    std::vector<double> costs;
    for (int i = 0; i < kRuns; ++i) {
        const qbench::ShellRun a = qbench::RunShellScript(with);
        const qbench::ShellRun b = qbench::RunShellScript(without);
        if (!a.ok || !b.ok) return -1;
        costs.push_back((a.seconds - b.seconds) / sheets);
    }
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

void BM_ImportManySheets(benchmark::State& state) {
    const qtest::ScratchDir scratch;
    for (auto _ : state) {
        const double small = SecondsPerSheet(scratch.path(), 1000);
        const double large = SecondsPerSheet(scratch.path(), 4000);
        if (small <= 0 || large <= 0) {
            state.SkipWithError("the generator or an import script failed (see the .log files)");
            return;
        }
        state.counters["ms_per_sheet_1000"] = small * 1000;
        state.counters["ms_per_sheet_4000"] = large * 1000;
        state.counters["per_sheet_4000_over_1000"] = large / small;
    }
}
BENCHMARK(BM_ImportManySheets)->Iterations(1)->Unit(benchmark::kSecond);

// The filter's reading of the 100,000 x 10 sheet through the hand-written
// scanner and through expat, in the same run, best of five each.
void BM_SheetXmlReaders(benchmark::State& state) {
    const qtest::ScratchDir scratch;
    const fs::path large = scratch / "large.xlsx";
    if (!RunProcess({kPython, kGenerator, "large", large.string(), "100000", "10"}).ok) {
        state.SkipWithError("the generator failed: python3-xlsxwriter (scripts/setup)?");
        return;
    }
    using qhost::xlsx::XmlParserKind;
    for (auto _ : state) {
        double scanner = 1e300, expat = 1e300;
        std::size_t scannerCells = 0, expatCells = 0;
        for (int i = 0; i < 5; ++i) {
            scanner = std::min(scanner, Seconds([&] {
                                   scannerCells = FilterCells(large, XmlParserKind::kScanner);
                               }));
            expat = std::min(
                expat, Seconds([&] { expatCells = FilterCells(large, XmlParserKind::kExpat); }));
        }
        if (scannerCells != 1'000'000 || expatCells != 1'000'000)
            state.SkipWithError("a reader lost cells");
        state.counters["scanner_100k_s"] = scanner;
        state.counters["expat_100k_s"] = expat;
        state.counters["expat_over_scanner"] = expat / scanner;
    }
}
BENCHMARK(BM_SheetXmlReaders)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
