// Deleting every other row of a table in one sequence, then undoing the
// sequence: the cost per deleted row in a table of 1,000 rows and in one of
// 10,000, and their ratio (within 1.2 is the goal). BM_DeleteEveryOtherRow
// deletes them as the table toolbox's row operations do, with one command
// that takes all the runs; BM_DeleteEveryOtherRowOneByOne with a delete-rows
// command per row, the last row first, for comparison (each such command
// moves the rest of the table, so that one grows with the table).
// The tables have two columns and a word in every cell, stand in a text
// frame, and the plug-in is linked in; building them is outside the
// measured time. Times are the process's CPU time: the machine these run on
// is shared, and wall time there measures the neighbours.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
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
// (one command, table rows) -> cost per deleted row
std::map<std::pair<bool, int64_t>, PerRow> perRow;

// One iteration: a fresh document holding a rows x 2 table whose cells read
// "格", every other row deleted in one sequence, the sequence undone.
void DeleteEveryOtherRow(benchmark::State& state, bool oneCommand) {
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
        if (oneCommand) {
            K2Vector<RowRange> runs;
            for (int32 r = 1; r < rows; r += 2)
                runs.push_back({r, 1});
            if (cmds->DeleteRowSet(runs) != kSuccess) state.SkipWithError("the delete failed");
        } else {
            for (int32 r = rows - 1; r >= 1; r -= 2)
                if (cmds->DeleteRows({r, 1}) != kSuccess) state.SkipWithError("a delete failed");
        }
        std::ignore = CmdUtils::EndCommandSequence(seq);
        sum.deleteNs += CpuNs() - start;
        state.PauseTiming();
        InterfacePtr<ITableModel> after(table, IID_ITABLEMODEL);
        if (!after || after->GetTotalRows() != rows - rows / 2)
            state.SkipWithError("other rows were deleted");
        after.reset();
        state.ResumeTiming();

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
    PerRow& mine = perRow[{oneCommand, rows}];
    mine = {sum.deleteNs / deleted, sum.undoNs / deleted};
    state.counters["rows"] = rows;
    state.counters["delete_us_per_row"] = mine.deleteNs / 1000;
    state.counters["undo_us_per_row"] = mine.undoNs / 1000;
    if (auto base = perRow.find({oneCommand, 1000}); base != perRow.end() && rows != 1000) {
        state.counters["delete_ratio_to_1000"] = mine.deleteNs / base->second.deleteNs;
        state.counters["undo_ratio_to_1000"] = mine.undoNs / base->second.undoNs;
    }
}
void BM_DeleteEveryOtherRow(benchmark::State& state) {
    DeleteEveryOtherRow(state, true);
}
void BM_DeleteEveryOtherRowOneByOne(benchmark::State& state) {
    DeleteEveryOtherRow(state, false);
}
BENCHMARK(BM_DeleteEveryOtherRow)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryOtherRowOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
