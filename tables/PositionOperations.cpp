/*
 * Turns a position such as the last n lines or a repeating pattern into runs of lines for each
 * table of a scope, and deletes or formats those runs. The position is checked once before the
 * walk; each table's own line count then decides whether it is handled, skipped or ends the
 * operation. Rows and columns share the same arithmetic, so runs are kept as row ranges and become
 * column ranges only just before a column action. A table handled before the operation ends stays
 * handled and makes the result a success.
 */
#include "tables/PositionOperations.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/table/ITableModel.h"
#include "tables/WholeTableOperations.h"

#include <algorithm>

namespace {

// Only the values the kind uses are checked, and a kind outside the enumeration is refused.
bool IsValidPosition(const LinePosition& p) {
    switch (p.kind) {
    case LinePosition::kFirst:
    case LinePosition::kLast:
    case LinePosition::kNth:
        return p.n >= 1;
    case LinePosition::kRepeating:
        // A gap of 0 is allowed and gives adjoining runs; the count of at least 1 is what keeps
        // the repeating walk moving.
        return p.count >= 1 && p.start >= 0 && p.gap >= 0 && p.endMargin >= 0;
    }
    return false;
}

K2Vector<ColRange> AsColumns(const K2Vector<RowRange>& runs) {
    K2Vector<ColRange> cols;
    for (const RowRange& r : runs)
        cols.push_back(ColRange(r.start, r.count));
    return cols;
}

void TellPositionRefusal(const char* message) {
    ShowInfoAlert(PMString(message, PMString::kDontTranslateDuringCall));
}

// The walk of the position operations: first to last, a step per table. The
// worker gets the table and its runs and says whether it did anything with
// them; `byColumns` counts columns, not rows.
[[nodiscard]] ErrorCode RunPositionOperation(
    const TableScope& scope, const LinePosition& position, bool byColumns,
    const std::function<ErrorCode(const UIDRef&, const K2Vector<RowRange>&, bool&)>& work,
    const char* nothingDone = kNothingDeletedMessage) {
    if (!IsValidPosition(position)) {
        TellPositionRefusal(kPositionValueMessage);
        return kFailure;
    }
    const UIDList tables = CollectScopeTables(scope);
    if (tables.IsEmpty()) {
        TellPositionRefusal(kNoTableInScopeMessage);
        return kFailure;
    }
    bool foundAny = false, doneAny = false, ended = false;
    const ErrorCode result = ForEachScopeTable(
        tables, TableWalk::kFirstToLast, tables.Length(), 0, [&](const UIDRef& table) {
            // The remaining tables are passed over with success, since a failure would also fail
            // the tables already done. Last 3 rows over tables of 5, 2 and 8 rows: the first is
            // handled, the second ends the operation, the third is untouched.
            if (ended) return kSuccess;
            InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
            if (!model) return kSuccess; // skipped, as a table it cannot read
            // Fresh for each table, because CollectPositionRuns appends without clearing.
            K2Vector<RowRange> runs;
            const int32 lines = byColumns ? model->GetTotalCols() : model->GetTotalRows();
            switch (CollectPositionRuns(position, lines, runs)) {
            case PositionFit::kEndOperation:
                ended = true;
                return kSuccess;
            case PositionFit::kSkipTable:
                return kSuccess;
            case PositionFit::kRuns:
                break;
            }
            foundAny = foundAny || !runs.empty();
            // Stays true for a worker that ignores the flag, as the column style does.
            bool done = true;
            const ErrorCode e = work(table, runs, done);
            doneAny = doneAny || (!runs.empty() && done);
            return e;
        });
    if (result != kSuccess) return kFailure;
    if (doneAny) return kSuccess;
    // No line at the position means that every table was skipped, unreadable or came after the
    // end.
    TellPositionRefusal(foundAny ? nothingDone : kNoLineAtPositionMessage);
    return kFailure;
}

} // namespace

PositionFit CollectPositionRuns(const LinePosition& p, int32 lines, K2Vector<RowRange>& runs) {
    // Checked again for callers that do not come through RunPositionOperation: a repeating
    // position with count and gap 0 would never end.
    if (!IsValidPosition(p)) return PositionFit::kEndOperation;
    switch (p.kind) {
    case LinePosition::kFirst:
        // Too large an n is cut to the table, unlike in the next two kinds: first 5 of 3 lines
        // gives {0,3}.
        runs.push_back(RowRange(0, std::min(p.n, lines)));
        return PositionFit::kRuns;
    case LinePosition::kLast:
        // Last 3 of 10 lines gives {7,3}; a table with fewer than n lines ends the operation for
        // the tables after it as well.
        if (lines - p.n < 0) return PositionFit::kEndOperation;
        runs.push_back(RowRange(lines - p.n, p.n));
        return PositionFit::kRuns;
    case LinePosition::kNth:
        if (p.n > lines) return PositionFit::kEndOperation;
        // n counts from 1, the ranges from 0: the 4th line is {3,1}.
        runs.push_back(RowRange(p.n - 1, 1));
        return PositionFit::kRuns;
    case LinePosition::kRepeating: {
        // 64 bits: the sums of the widgets' values cannot overflow.
        const int64 s = p.start, c = p.count, g = p.gap, e = p.endMargin;
        // Past this test s < lines - e, so at least one run follows. The end margin limits where a
        // run starts, and the table's last line cuts its length: with start 1, count 3, gap 1, no
        // margin and 7 lines the runs are {1,3} and {5,2}.
        if (s + c + e > lines) return PositionFit::kSkipTable;
        // Each step moves on by c + g >= 1 lines, so the walk ends.
        for (int64 i = s; i < lines - e; i += c + g)
            runs.push_back(RowRange(int32(i), int32(std::min<int64>(c, lines - i))));
        return PositionFit::kRuns;
    }
    }
    return PositionFit::kEndOperation;
}

ErrorCode DeleteRowsByPosition(const TableScope& scope, const LinePosition& position) {
    return RunPositionOperation(
        scope, position, false,
        [](const UIDRef& table, const K2Vector<RowRange>& runs, bool& done) {
            int32 deleted = 0;
            // The runs come in ascending order from CollectPositionRuns, as the walk from the last
            // run requires.
            const ErrorCode e = DeleteRowRuns(table, runs, &deleted);
            done = deleted > 0;
            return e;
        });
}

ErrorCode FormatRowsByPosition(const TableScope& scope, const LinePosition& position,
                               const RowFormat& format) {
    return RunPositionOperation(
        scope, position, false,
        [&](const UIDRef& table, const K2Vector<RowRange>& runs, bool& done) {
            // Sets done to whether a row changed kind or got the style, which chooses between
            // success and the alert.
            return FormatRowRuns(table, runs, format, &done);
        },
        kNothingFormattedMessage);
}

ErrorCode DeleteColumnsByPosition(const TableScope& scope, const LinePosition& position) {
    return RunPositionOperation(
        scope, position, true, [](const UIDRef& table, const K2Vector<RowRange>& runs, bool& done) {
            int32 deleted = 0;
            // The runs were worked out from the column count, so only their type changes here.
            const ErrorCode e = DeleteColumnRuns(table, AsColumns(runs), &deleted);
            done = deleted > 0;
            return e;
        });
}

ErrorCode StyleColumnsByPosition(const TableScope& scope, const LinePosition& position,
                                 const UIDRef& cellStyle) {
    return RunPositionOperation(scope, position, true,
                                [&](const UIDRef& table, const K2Vector<RowRange>& runs, bool&) {
                                    return StyleColumnRuns(table, AsColumns(runs), cellStyle);
                                });
}
