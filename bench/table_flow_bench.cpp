// Tables across frames: composing a table of 2,000 body rows through 40
// frames should cost per row within 1.2 times what 1,000 rows through 20
// frames cost, and typing one character in a cell of the table's last part
// (the text command and the recomposition together) should cost under 5 %
// of a full composition. A table far longer than its one frame (1,000,
// 10,000 and 100,000 rows of ten cells, as a workbook import makes) should
// cost to compose about the same whatever its length: only the rows the
// frame shows are set. Every frame of the first two holds 50 body rows under the repeated
// header row; each cell holds a few words. Reported as counters; nothing
// fails on time. Times are the process's CPU time: the machine these run
// on is shared.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableBulkBuild.h"
#include "support/TextBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int32 kRowsPerFrame = 50;
constexpr int32 kColumns = 3;
constexpr PMReal kRowHeight = 20;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FlowFixture {
    std::unique_ptr<qhost::Application> app;
    std::unique_ptr<qtest::TextBuilder> builder;
    UIDRef story, table;
    InterfacePtr<ITextModel> model;
    InterfacePtr<IComposedLineStrand> wax;

    explicit FlowFixture(int32 bodyRows) {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        builder = std::make_unique<qtest::TextBuilder>(app->NewDocument("bench"));
        story = builder->Story("");
        table = builder->Table(story, 0, bodyRows + 1, kColumns, 1, 0, kRowHeight, 60);
        {
            ICommandSequence* seq = CmdUtils::BeginCommandSequence();
            InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
            for (int32 r = 0; r <= bodyRows; ++r)
                for (int32 c = 0; c < kColumns; ++c)
                    std::ignore = cmds->SetCellText(WideString(u"表格 row"), {r, c});
            std::ignore = CmdUtils::EndCommandSequence(seq);
        }
        const int32 frames = bodyRows / kRowsPerFrame;
        builder->Frames(story, frames, 200, kRowHeight * (kRowsPerFrame + 1) + 5);
        app->Processor().ClearHistory(story.GetDataBase());
        model = InterfacePtr<ITextModel>(story, IID_ITEXTMODEL);
        wax = InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        wax->Recompose();
    }
    ~FlowFixture() {
        wax.reset();
        model.reset();
    }
    int32 Parts() const {
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        return layout ? layout->GetPartCount() : 0;
    }
    bool Overset() const {
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        return layout && layout->IsOverset();
    }
    // The best of seven full compositions: the machine is shared.
    double FullSeconds() {
        double best = 1e9;
        for (int i = 0; i < 7; ++i) {
            wax->TextReset(model->TotalLength());
            const double t0 = CpuSeconds();
            wax->Recompose();
            best = std::min(best, CpuSeconds() - t0);
        }
        return best;
    }
};

std::map<int32, double> perRowSeconds;

void BM_ComposeTableAcrossFrames(benchmark::State& state) {
    const auto rows = static_cast<int32>(state.range(0));
    FlowFixture f(rows);
    double full = 0;
    for (auto _ : state)
        full = f.FullSeconds();
    perRowSeconds[rows] = full / rows;
    state.counters["body_rows"] = rows;
    state.counters["parts"] = f.Parts();
    state.counters["overset"] = f.Overset();
    state.counters["full_ms"] = full * 1e3;
    state.counters["us_per_row"] = full / rows * 1e6;
    if (auto small = perRowSeconds.find(1000); small != perRowSeconds.end() && rows != 1000)
        state.counters["per_row_ratio_to_1000"] = (full / rows) / small->second;
}
BENCHMARK(BM_ComposeTableAcrossFrames)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Types one character in a cell of the last part (alternately deleting it
// again) and recomposes, the command and the recomposition both timed; the
// history is cleared between rounds, outside the time.
void BM_EditCellOfLastPart(benchmark::State& state) {
    const auto rows = static_cast<int32>(state.range(0));
    FlowFixture f(rows);
    const double full = f.FullSeconds();
    InterfacePtr<ITableTextContainer> cells(f.table, IID_ITABLETEXTCONTAINER);
    int32 at = -1;
    cells->GetCellTextSpan({rows - kRowsPerFrame / 2, 1}, &at);
    const WideString one(std::u16string(1, u'x'));
    double edited = 0, command = 0;
    int64 rounds = 0;
    int32 composed = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        if (rounds % 2 == 0)
            std::ignore = f.model->Insert(at, &one);
        else
            std::ignore = f.model->Delete(at, 1);
        const double t1 = CpuSeconds();
        f.wax->Recompose();
        const double t2 = CpuSeconds();
        command += t1 - t0;
        edited += t2 - t0;
        composed = f.wax->GetLastComposedUnits();
        ++rounds;
        state.PauseTiming();
        f.app->Processor().ClearHistory(f.story.GetDataBase());
        state.ResumeTiming();
    }
    const double perEdit = rounds ? edited / static_cast<double>(rounds) : 0;
    state.counters["body_rows"] = rows;
    state.counters["parts"] = f.Parts();
    state.counters["recomposed_units"] = composed;
    state.counters["edit_us"] = perEdit * 1e6;
    state.counters["command_us"] = rounds ? command / static_cast<double>(rounds) * 1e6 : 0;
    state.counters["full_ms"] = full * 1e3;
    state.counters["edit_ratio_to_full"] = perEdit / full;
}
BENCHMARK(BM_EditCellOfLastPart)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

std::map<int32, double> oversetSeconds;

// A rows x 10 table built in one step, as the workbook import builds it, in
// the story of one frame of a page's size: all but the first rows are
// overset. Timed: the frame's full composition.
void BM_ComposeOversetTable(benchmark::State& state) {
    const auto rows = static_cast<int32>(state.range(0));
    constexpr int32 kCols = 10;
    qhost::ApplicationOptions options;
    options.runStartupServices = false;
    auto app = std::make_unique<qhost::Application>(options);
    auto builder = std::make_unique<qtest::TextBuilder>(app->NewDocument("bench"));
    const UIDRef story = builder->Story("");
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(rows) * kCols);
    std::vector<qhost::text::table::FilledCell> cells;
    cells.reserve(static_cast<size_t>(rows) * kCols);
    for (int32 r = 0; r < rows; ++r)
        for (int32 c = 0; c < kCols; ++c)
            texts.push_back(std::to_string(r * kCols + c));
    for (size_t i = 0; i < texts.size(); ++i)
        cells.push_back({{static_cast<int32>(i) / kCols, static_cast<int32>(i) % kCols}, texts[i]});
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    UIDRef table;
    {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        std::ignore = qhost::text::table::InsertFilledTable(model.get(), 0, rows, kCols, 14, 45, {},
                                                            cells, &table);
        std::ignore = CmdUtils::EndCommandSequence(seq);
    }
    builder->Frame(story, PMRect(54, 54, 558, 738));
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    wax->Recompose();
    double best = 1e9;
    for (auto _ : state) {
        wax->TextReset(model->TotalLength());
        const double t0 = CpuSeconds();
        wax->Recompose();
        best = std::min(best, CpuSeconds() - t0);
    }
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    oversetSeconds[rows] = best;
    state.counters["rows"] = rows;
    state.counters["overset"] = layout && layout->IsOverset();
    state.counters["composed_units"] = wax->GetLastComposedUnits();
    state.counters["compose_ms"] = best * 1e3;
    if (auto small = oversetSeconds.find(1000); small != oversetSeconds.end() && rows != 1000)
        state.counters["ratio_to_1000"] = best / small->second;
    wax.reset();
    model.reset();
}
BENCHMARK(BM_ComposeOversetTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
