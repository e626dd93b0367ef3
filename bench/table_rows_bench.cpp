// Deleting every other row of a table in one sequence, as the table
// toolbox's row operations do (one delete-rows command per row, the last row
// first), then undoing the sequence: the cost per deleted row in a table of
// 1,000 rows and in one of 10,000, and their ratio (within 1.2 is the goal).
// The tables have two columns and a word in every cell, stand in a text
// frame, and the plug-in is linked in; building them is outside the
// measured time. Times are the process's CPU time: the machine these run on
// is shared, and wall time there measures the neighbours.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/text/ITableModel.h"
#include "host/text/table/ITableCommands.h"
#include "support/HostFixture.h"
#include "support/TextBuilder.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <tuple>

namespace {

double CpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct PerRow {
    double deleteNs = 0, undoNs = 0;
};
std::map<int64_t, PerRow> perRow; // table rows -> cost per deleted row

// One iteration: a fresh document holding a rows x 2 table whose cells read
// "格", every other row deleted in one sequence, the sequence undone.
void BM_DeleteEveryOtherRow(benchmark::State& state) {
    const auto rows = static_cast<int32>(state.range(0));
    PerRow sum;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
        auto builder = std::make_unique<qtest::TextBuilder>(app->NewDocument("bench"));
        qtest::TextBuilder& t = *builder;
        const UIDRef story = t.Story("表前\r表后");
        t.Frame(story, PMRect(72, 72, 540, 760));
        const UIDRef table = t.Table(story, 3, rows, 2, 0, 0, 12, 60);
        {
            // The cells' words, in one sequence of raw text: a builder call per
            // cell would cost the set-up minutes on the large table.
            ICommandSequence* seq = CmdUtils::BeginCommandSequence();
            InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
            for (int32 r = 0; r < rows; ++r)
                for (int32 c = 0; c < 2; ++c)
                    std::ignore = cmds->SetCellText(WideString(u"格"), {r, c});
            std::ignore = CmdUtils::EndCommandSequence(seq);
        }
        IDataBase* db = table.GetDataBase();
        app->Processor().ClearHistory(db);
        InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
        state.ResumeTiming();

        double start = CpuNs();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        seq->SetName("Table");
        for (int32 r = rows - 1; r >= 1; r -= 2)
            if (cmds->DeleteRows({r, 1}) != kSuccess) state.SkipWithError("a delete failed");
        std::ignore = CmdUtils::EndCommandSequence(seq);
        sum.deleteNs += CpuNs() - start;

        start = CpuNs();
        if (app->Processor().Undo(db) != kSuccess) state.SkipWithError("undo failed");
        sum.undoNs += CpuNs() - start;

        state.PauseTiming();
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        if (!model || model->GetTotalRows() != rows) state.SkipWithError("undo left other rows");
        model.reset();
        cmds.reset();
        builder.reset();
        app.reset();
        state.ResumeTiming();
    }
    const double deleted = static_cast<double>(rows / 2) * static_cast<double>(state.iterations());
    PerRow& mine = perRow[rows];
    mine = {sum.deleteNs / deleted, sum.undoNs / deleted};
    state.counters["rows"] = rows;
    state.counters["delete_us_per_row"] = mine.deleteNs / 1000;
    state.counters["undo_us_per_row"] = mine.undoNs / 1000;
    if (auto base = perRow.find(1000); base != perRow.end() && rows != 1000) {
        state.counters["delete_ratio_to_1000"] = mine.deleteNs / base->second.deleteNs;
        state.counters["undo_ratio_to_1000"] = mine.undoNs / base->second.undoNs;
    }
}
BENCHMARK(BM_DeleteEveryOtherRow)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
