#include "tables/PatternOperations.h"

#include "frame/document/FrontDocumentUtils.h"
#include "tables/TableStructureCommands.h"
#include "tables/WholeTableOperations.h"

#include <vector>

namespace {

// What a worker tells of its table.
struct Outcome {
    bool found = false; // something matched
    bool done = true;   // and was handled (a deletion may have to keep it)
};

// The walk of the pattern operations: first to last, a step per table.
[[nodiscard]] ErrorCode
RunPatternOperation(const TableScope& scope,
                    const std::function<ErrorCode(const UIDRef&, Outcome&)>& work) {
    const UIDList tables = CollectScopeTables(scope);
    if (tables.IsEmpty()) {
        ShowInfoAlert(PMString(kNoTableInScopeMessage, PMString::kDontTranslateDuringCall));
        return kFailure;
    }
    bool foundAny = false, doneAny = false;
    const ErrorCode result = ForEachScopeTable(
        tables, TableWalk::kFirstToLast, tables.Length(), 0, [&](const UIDRef& table) {
            Outcome outcome;
            const ErrorCode e = work(table, outcome);
            foundAny = foundAny || outcome.found;
            doneAny = doneAny || (outcome.found && outcome.done);
            return e;
        });
    if (result != kSuccess) return kFailure;
    if (doneAny) return kSuccess;
    ShowInfoAlert(PMString(foundAny ? kNothingDeletedMessage : kNoMatchMessage,
                           PMString::kDontTranslateDuringCall));
    return kFailure;
}

} // namespace

ErrorCode StyleMatchingCells(const TableScope& scope, const PatternFilters& filters,
                             const UIDRef& cellStyle) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        std::vector<CellAddress> cells;
        if (FindMatchingCells(cells, table, filters) != kSuccess) return kFailure;
        out.found = !cells.empty();
        for (const CellAddress& cell : cells)
            if (ApplyCellStyleToCell(table, cellStyle, cell, kFalse) != kSuccess) return kFailure;
        return kSuccess;
    });
}

ErrorCode DeleteMatchingRows(const TableScope& scope, const PatternFilters& filters) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<RowRange> rows;
        if (FindMatchingRows(rows, table, filters) != kSuccess) return kFailure;
        out.found = !rows.empty();
        int32 deleted = 0;
        const ErrorCode e = DeleteRowRuns(table, rows, &deleted);
        out.done = deleted > 0;
        return e;
    });
}

ErrorCode FormatMatchingRows(const TableScope& scope, const PatternFilters& filters,
                             const RowFormat& format) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<RowRange> rows;
        if (FindMatchingRows(rows, table, filters) != kSuccess) return kFailure;
        out.found = !rows.empty();
        return FormatRowRuns(table, rows, format);
    });
}

ErrorCode DeleteMatchingColumns(const TableScope& scope, const PatternFilters& filters) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<ColRange> cols;
        if (FindMatchingColumns(cols, table, filters) != kSuccess) return kFailure;
        out.found = !cols.empty();
        int32 deleted = 0;
        const ErrorCode e = DeleteColumnRuns(table, cols, &deleted);
        out.done = deleted > 0;
        return e;
    });
}

ErrorCode StyleMatchingColumns(const TableScope& scope, const PatternFilters& filters,
                               const UIDRef& cellStyle) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<ColRange> cols;
        if (FindMatchingColumns(cols, table, filters) != kSuccess) return kFailure;
        out.found = !cols.empty();
        return StyleColumnRuns(table, cols, cellStyle);
    });
}

ErrorCode StyleTablesWithMatchingCells(const TableScope& scope, const PatternFilters& filters,
                                       const UIDRef& tableStyle) {
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        bool16 has = kFalse;
        if (TableHasMatchingCell(has, table, filters) != kSuccess) return kFailure;
        out.found = has;
        return has ? ApplyTableStyle(table, tableStyle, kFalse) : kSuccess;
    });
}
