// The workbook import against openpyxl (read-only, Debian's, through
// /usr/bin/python3) reading the same file, in one run:
//   - listing a 100,000 x 10 workbook (the import's reader: the accepted
//     application and which sheets hold rows);
//   - reading all of its million cells as the host's import filter does;
//   - importing the largest sheet a table holds (10,000 x 10, the host's
//     100,000-cell limit) through the place command into a table, and the
//     100,000 x 10 sheet with the process's peak memory around it when the
//     limits let a table hold it;
// each against openpyxl reading every cell of the same file. Half the cells
// are text (inline strings: the generator writes in constant memory), half numbers. The workbooks
// are written by the generator (xlsxwriter) before anything is timed. Reported as ratios
// (openpyxl's time over ours; at least 10 is the goal); never fails on time.

#include "host/command/CmdUtils.h"
#include "host/model/Place.h"
#include "host/session/IDocument.h"
#include "host/text/import/XlsxWorkbook.h"
#include "host/text/table/TableTypes.h"
#include "support/HostFixture.h"
#include "support/ScratchDir.h"
#include "support/TextBuilder.h"
#include "tables/workbook/XlsxPackage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

namespace {

const std::string kGenerator =
    "/usr/bin/python3 " QUORVANE_SOURCE_DIR "/tests/workbook/fixtures/make_workbooks.py ";

std::string Run(const std::string& arguments, bool& ok) {
    std::string out;
    FILE* pipe = ::popen((kGenerator + arguments + " 2>&1").c_str(), "r");
    if (!pipe) {
        ok = false;
        return out;
    }
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    ok = ::pclose(pipe) == 0;
    return out;
}

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// openpyxl's seconds to read every cell, and the cells it found.
double OpenpyxlSeconds(const std::filesystem::path& file, long* cells, bool& ok) {
    std::istringstream out(Run("readbench " + file.string(), ok));
    double seconds = 0;
    out >> seconds >> *cells;
    return seconds;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_WorkbookImportAgainstOpenpyxl(benchmark::State& state) {
    const qtest::ScratchDir scratch;
    const auto large = scratch / "large.xlsx";
    const auto table = scratch / "table.xlsx";
    bool ok = true;
    Run("large " + large.string() + " 100000 10", ok);
    if (ok) Run("large " + table.string() + " 10000 10", ok);
    if (!ok) {
        state.SkipWithError("the generator failed: python3-xlsxwriter (scripts/setup)?");
        return;
    }
    for (auto _ : state) {
        auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
        qtest::TextBuilder t(app->NewDocument("bench"));
        const UIDRef story = t.Story("表");
        const UIDRef frame = t.Frame(story, PMRect(36, 36, 576, 756));

        K2Vector<WideString> names;
        const double list = Seconds([&] { ok = GetXlsxSheetNames(IDFile(large), names); });
        if (!ok || names.size() != 1) state.SkipWithError("the listing failed");

        std::size_t cells = 0;
        const double read = Seconds([&] {
            std::string bytes;
            std::ifstream in(large, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
            auto archive = qhost::xlsx::Archive::Open(std::move(bytes));
            qhost::xlsx::Workbook book(*archive);
            qhost::xlsx::SheetContent content;
            if (book.Load(nullptr) == qhost::xlsx::ReadStatus::kOk &&
                book.ReadSheet(book.Sheets()[0], 2'000'000, content, nullptr) ==
                    qhost::xlsx::ReadStatus::kOk)
                cells = content.cells.size();
        });
        if (cells != 1'000'000) state.SkipWithError("the filter's reading lost cells");

        auto place = [&](const std::filesystem::path& file) {
            ErrorCode placed = kFailure;
            const double seconds = Seconds([&] {
                URI uri;
                URIUtils::IDFileToURI(IDFile(file), uri);
                PlaceCmd cmd;
                cmd.GetPlaceData() =
                    PlaceData{frame, PMPoint(36, 36), PMPoint(576, 756), kFalse, kTrue};
                cmd.GetImportData() = ImportData{frame.GetDataBase(), uri};
                ICommandSequence* seq = CmdUtils::BeginCommandSequence();
                placed = CmdUtils::ProcessCommand(&cmd);
                std::ignore = CmdUtils::EndCommandSequence(seq);
            });
            if (placed != kSuccess) state.SkipWithError("the import failed");
            return seconds;
        };
        const double import = place(table);
        // The large sheet is imported only where a table may hold it.
        const bool largeFits = kMaxTableRows >= 100'000 && kMaxTableCells >= 1'000'000;
        const long rssBefore = PeakRssKb();
        const double importLarge = largeFits ? place(large) : 0;
        const long rssAfter = PeakRssKb();

        long largeCells = 0, tableCells = 0;
        const double pyLarge = OpenpyxlSeconds(large, &largeCells, ok);
        const double pyTable = OpenpyxlSeconds(table, &tableCells, ok);
        if (!ok || largeCells != 1'000'000 || tableCells != 100'000)
            state.SkipWithError("openpyxl's reading failed: python3-openpyxl (scripts/setup)?");

        state.counters["list_100k_s"] = list;
        state.counters["read_100k_s"] = read;
        state.counters["import_10k_s"] = import;
        state.counters["openpyxl_100k_s"] = pyLarge;
        state.counters["openpyxl_10k_s"] = pyTable;
        state.counters["list_ratio"] = pyLarge / list;
        state.counters["read_ratio"] = pyLarge / read;
        state.counters["list_and_read_ratio"] = pyLarge / (list + read);
        state.counters["import_ratio"] = pyTable / import;
        if (largeFits) {
            state.counters["import_100k_s"] = importLarge;
            state.counters["list_and_import_ratio"] = pyLarge / (list + importLarge);
            state.counters["peak_rss_mb_before_100k"] = double(rssBefore) / 1024;
            state.counters["peak_rss_mb_after_100k"] = double(rssAfter) / 1024;
        }
    }
}
BENCHMARK(BM_WorkbookImportAgainstOpenpyxl)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
