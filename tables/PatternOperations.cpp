/*
 * Runs one action on whatever matches a pattern in each table of a scope and turns the results of
 * the tables into one result and at most one alert. Each operation first tries the pattern out,
 * then hands a worker to the shared walk; the worker searches its table, acts on the matches and
 * reports through an Outcome. The trial search borrows the session's find/change options, so it
 * has to restore them before it returns. One table that was handled is enough for success, even if
 * others had no match or had to keep theirs.
 */
#include "tables/PatternOperations.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/find/FindScope.h"
#include "host/text/find/FindService.h"
#include "tables/TableStructureCommands.h"
#include "tables/WholeTableOperations.h"

#include <memory>
#include <vector>

namespace {

// What a worker tells of its table.
struct Outcome {
    bool found = false; // something matched
    // Starts true so that workers that only apply a style need to set nothing but found.
    bool done = true;   // and was handled (a deletion may have to keep it)
};

// The walk of the pattern operations: first to last, a step per table.
[[nodiscard]] ErrorCode
RunPatternOperation(const TableScope& scope,
                    const std::function<ErrorCode(const UIDRef&, Outcome&)>& work,
                    const char* nothingDone = kNothingDeletedMessage) {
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
            // A table without a match still has done at its default of true, so done counts only
            // together with found.
            doneAny = doneAny || (outcome.found && outcome.done);
            return e;
        });
    // A failure gets no alert from this function, unlike a walk that ends well but handled
    // nothing.
    if (result != kSuccess) return kFailure;
    if (doneAny) return kSuccess;
    // Matches that all had to stay or were already as wanted get the operation's own message;
    // without a match in any table the user is told so instead.
    ShowInfoAlert(
        PMString(foundAny ? nothingDone : kNoMatchMessage, PMString::kDontTranslateDuringCall));
    return kFailure;
}

// A pattern the search cannot take is told before any table is searched: an
// empty one never matches (empty matches are skipped), and a malformed one
// gets the find service's reason. The user's find/change options are put back.
bool RefuseUnusablePattern(const PatternFilters& filters) {
    if (filters.pattern.empty()) {
        ShowInfoAlert(PMString(kEmptyPatternMessage, PMString::kDontTranslateDuringCall));
        return true;
    }
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    InterfacePtr<IFindService> service(FindChangeUtils::QueryFindService());
    // The pattern is not refused when it cannot be tried out; the operation goes on to its own
    // search.
    if (!options || !service) return false;
    const FindChangeSettings kept = options->GetSettings();
    // Cleared first, so that the trial depends on the pattern alone and not on options left from
    // the user's last search.
    options->Reset();
    options->SetSearchMode(kGrepSearch);
    options->SetFindString(filters.pattern, kGrepSearch);
    // The scope is empty: the search is started only to learn whether the service accepts the
    // pattern, and no match is asked for.
    const bool usable =
        service->StartSearch(std::make_shared<FindChangeScope>(), options, 0) == kSuccess;
    // The reason is fetched before the search is ended and the options change again.
    const std::string why = service->GetLastError();
    service->EndSearch();
    // Restored ahead of both returns, so an accepted and a refused pattern leave the same settings
    // behind.
    options->SetSettings(kept);
    if (usable) return false;
    ShowInfoAlert(PMString(kUnusablePatternMessage + why, PMString::kDontTranslateDuringCall));
    return true;
}

} // namespace

ErrorCode StyleMatchingCells(const TableScope& scope, const PatternFilters& filters,
                             const UIDRef& cellStyle) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        std::vector<CellAddress> cells;
        if (FindMatchingCells(cells, table, filters) != kSuccess) return kFailure;
        out.found = !cells.empty();
        // The matches are complete before the first style is applied, so the search never runs
        // over cells this loop has changed. A failure leaves the cells before it styled, for the
        // caller's sequence to take back.
        for (const CellAddress& cell : cells)
            if (ApplyCellStyleToCell(table, cellStyle, cell, kFalse) != kSuccess) return kFailure;
        return kSuccess;
    });
}

ErrorCode DeleteMatchingRows(const TableScope& scope, const PatternFilters& filters) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<RowRange> rows;
        if (FindMatchingRows(rows, table, filters) != kSuccess) return kFailure;
        out.found = !rows.empty();
        int32 deleted = 0;
        // Without matches this succeeds with 0 deleted. If only some of the runs can go, the table
        // still counts as handled.
        const ErrorCode e = DeleteRowRuns(table, rows, &deleted);
        out.done = deleted > 0;
        return e;
    });
}

ErrorCode FormatMatchingRows(const TableScope& scope, const PatternFilters& filters,
                             const RowFormat& format) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(
        scope,
        [&](const UIDRef& table, Outcome& out) {
            K2Vector<RowRange> rows;
            if (FindMatchingRows(rows, table, filters) != kSuccess) return kFailure;
            out.found = !rows.empty();
            // FormatRowRuns overwrites the default of done: false when the rows already were of
            // the kind asked for and no style was applied.
            return FormatRowRuns(table, rows, format, &out.done);
        },
        kNothingFormattedMessage);
}

ErrorCode DeleteMatchingColumns(const TableScope& scope, const PatternFilters& filters) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<ColRange> cols;
        if (FindMatchingColumns(cols, table, filters) != kSuccess) return kFailure;
        out.found = !cols.empty();
        int32 deleted = 0;
        // The runs are indices into the table as it was searched; deleting from the right keeps
        // the remaining ones valid.
        const ErrorCode e = DeleteColumnRuns(table, cols, &deleted);
        out.done = deleted > 0;
        return e;
    });
}

ErrorCode StyleMatchingColumns(const TableScope& scope, const PatternFilters& filters,
                               const UIDRef& cellStyle) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        K2Vector<ColRange> cols;
        if (FindMatchingColumns(cols, table, filters) != kSuccess) return kFailure;
        out.found = !cols.empty();
        return StyleColumnRuns(table, cols, cellStyle);
    });
}

ErrorCode StyleTablesWithMatchingCells(const TableScope& scope, const PatternFilters& filters,
                                       const UIDRef& tableStyle) {
    if (RefuseUnusablePattern(filters)) return kFailure;
    return RunPatternOperation(scope, [&](const UIDRef& table, Outcome& out) {
        // One match decides for the whole table, so a flag replaces the list of cells, and a table
        // without one is left alone.
        bool16 has = kFalse;
        if (TableHasMatchingCell(has, table, filters) != kSuccess) return kFailure;
        out.found = has;
        return has ? ApplyTableStyle(table, tableStyle, kFalse) : kSuccess;
    });
}
