// Tables across frames: composing a table of 2,000 body rows through 40
// frames should cost per row within 1.2 times what 1,000 rows through 20
// frames cost, and typing one character in a cell of the table's last part
// (the text command and the recomposition together) should cost under 5 %
// of a full composition. Every frame holds 50 body rows under the repeated
// header row; each cell holds a few words. Reported as counters; nothing
// fails on time. Times are the process's CPU time: the machine these run
// on is shared.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/IComposedLineStrand.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextModel.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableLayout.h"
#include "support/TextBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <tuple>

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

} // namespace

BENCHMARK_MAIN();
