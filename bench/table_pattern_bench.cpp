// Pattern operations of the table toolbox over the document's tables, in the
// sequence "Table", then undone: styling the cells that match a GREP pattern
// (StyleMatchingCells) and deleting the rows that hold one
// (DeleteMatchingRows), and the search alone (FindMatchingRows, operation 2). The cost per table
// row in a table of 1,000 rows and in one of 10,000, and their ratio (within 1.2 is the goal).
// Every third row holds a number, the others a word. Deleting rows costs what the host's
// delete-rows command costs (its own benchmark, table_rows_bench, measures
// it), and styling what its apply-cell-style command costs; the search alone
// is the plug-in's own part. Building the table is
// outside the measured time; times are the process's CPU time, as the
// machine is shared.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "support/HostFixture.h"
#include "support/TextBuilder.h"
#include "tables/PatternOperations.h"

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
    double operationNs = 0, undoNs = 0;
};
// (operation, table rows) -> cost per row
std::map<std::pair<int, int64_t>, PerRow> perRow;

enum Operation { kStyleCells = 0, kDeleteRows = 1, kFindRows = 2 };

void BM_PatternOperation(benchmark::State& state) {
    const auto operation = static_cast<Operation>(state.range(0));
    const auto rows = static_cast<int32>(state.range(1));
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
            ICommandSequence* seq = CmdUtils::BeginCommandSequence();
            InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
            for (int32 r = 0; r < rows; ++r)
                for (int32 c = 0; c < 2; ++c)
                    std::ignore = cmds->SetCellText(
                        r % 3 == 1 ? WideString(u"第12号") : WideString(u"格子"), {r, c});
            std::ignore = CmdUtils::EndCommandSequence(seq);
        }
        IDataBase* db = table.GetDataBase();
        app->Processor().ClearHistory(db);
        PatternFilters filters;
        filters.pattern = WideString(u"\\d+");
        state.ResumeTiming();

        double start = CpuNs();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        seq->SetName("Table");
        const TableScope document{kTrue, kFalse, kFalse};
        ErrorCode e = kFailure;
        if (operation == kFindRows) {
            K2Vector<RowRange> found;
            e = FindMatchingRows(found, table, filters);
            if (found.Length() != (rows + 1) / 3) state.SkipWithError("other rows were found");
        } else {
            e = operation == kDeleteRows
                    ? DeleteMatchingRows(document, filters)
                    : StyleMatchingCells(document, filters, UIDRef(db, kInvalidUID));
        }
        if (e != kSuccess) state.SkipWithError("the operation failed");
        std::ignore = CmdUtils::EndCommandSequence(seq);
        sum.operationNs += CpuNs() - start;

        state.PauseTiming();
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        if (operation == kDeleteRows &&
            (!model || model->GetTotalRows() != rows - rows / 3 - (rows % 3 == 2 ? 1 : 0)))
            state.SkipWithError("other rows were deleted");
        state.ResumeTiming();

        start = CpuNs();
        if (app->Processor().Undo(db) != kSuccess) state.SkipWithError("undo failed");
        sum.undoNs += CpuNs() - start;

        state.PauseTiming();
        if (!model || model->GetTotalRows() != rows) state.SkipWithError("undo left other rows");
        model.reset();
        builder.reset();
        app.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(rows) * static_cast<double>(state.iterations());
    PerRow& mine = perRow[{operation, rows}];
    mine = {sum.operationNs / n, sum.undoNs / n};
    state.counters["rows"] = rows;
    state.counters["operation_us_per_row"] = mine.operationNs / 1000;
    state.counters["undo_us_per_row"] = mine.undoNs / 1000;
    if (auto base = perRow.find({operation, 1000}); base != perRow.end() && rows != 1000) {
        state.counters["operation_ratio_to_1000"] = mine.operationNs / base->second.operationNs;
        state.counters["undo_ratio_to_1000"] = mine.undoNs / base->second.undoNs;
    }
}
BENCHMARK(BM_PatternOperation)
    ->ArgNames({"operation", "rows"})
    ->Args({kFindRows, 1000})
    ->Args({kFindRows, 10000})
    ->Args({kStyleCells, 1000})
    ->Args({kStyleCells, 10000})
    ->Args({kDeleteRows, 1000})
    ->Args({kDeleteRows, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
