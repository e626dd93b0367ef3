/*
 * Carries out deletions, changes of row kind and cell styles on runs of rows or columns that a
 * caller has already chosen in one table. The deletions walk from the last run to the first, so
 * they need the runs in ascending order without overlap, and they stop at the first run the table
 * cannot spare. A change of row kind works on the outer bounds of the runs, a style alone on each
 * run by itself. Commands that went through before a failure are not undone here.
 */
#include "tables/LineRuns.h"

#include "host/object/InterfacePtr.h"
#include "host/text/table/ITableModel.h"
#include "tables/TableStructureCommands.h"

namespace {

// Success without applyStyle lets FormatRowRuns call this after each conversion without a test of
// its own. The bottom row is exclusive, so callers pass End() or the row count.
[[nodiscard]] ErrorCode StyleRows(const UIDRef& table, const RowFormat& format, int32 top,
                                  int32 bottom, int32 columns) {
    if (!format.applyStyle) return kSuccess;
    return ApplyCellStyleToArea(table, format.cellStyle, {top, 0, bottom, columns}, kFalse);
}

} // namespace

ErrorCode DeleteRowRuns(const UIDRef& table, const K2Vector<RowRange>& runs, int32* deleted) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    // Which runs go, walking from the last as the body shrinks, worked out
    // first: then one command deletes them all, which costs the table once
    // rather than once a run.
    int32 header = model->GetHeaderRowCount(), footer = model->GetFooterRowCount();
    int32 total = model->GetTotalRows();
    K2Vector<RowRange> chosen;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const RowRange body(header, total - header - footer);
        // With 1 header row, 4 body rows and runs {1,2} and {3,2}, the last run leaves body rows 1
        // and 2; {1,2} covers both, so it stays and one run goes. A table without body rows stops
        // here too, as 0 equals 0.
        if ((body & *run).count == body.count) break;
        // The total shrinks last, because the footer's position is taken from the total as it was
        // before this run.
        header -= (RowRange(0, header) & *run).count;
        footer -= (RowRange(total - footer, footer) & *run).count;
        total -= run->count;
        chosen.push_back(*run);
    }
    // Set before the command, so it counts runs really gone only when success is returned.
    if (deleted) *deleted = chosen.Length();
    if (chosen.empty()) return kSuccess;
    return DeleteTableRowSet(table, chosen) == kSuccess ? kSuccess : kFailure;
}

ErrorCode DeleteColumnRuns(const UIDRef& table, const K2Vector<ColRange>& runs, int32* deleted) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    int32 count = 0;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // The column count is read anew as each command narrows the table: of 4 columns, {2,2}
        // goes, then 2 >= 2 keeps {0,2}.
        if (run->count >= model->GetTotalCols()) break;
        if (DeleteTableColumns(table, *run) != kSuccess) return kFailure;
        ++count;
    }
    if (deleted) *deleted = count;
    return kSuccess;
}

ErrorCode FormatRowRuns(const UIDRef& table, const K2Vector<RowRange>& runs,
                        const RowFormat& format, bool* changed) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    if (changed) *changed = false;
    if (runs.empty()) return kSuccess;
    // The conversions decline rows already of their kind and a change that
    // would take the last body row: the parts' rows show whether one went through.
    const RowRange headerBefore = model->GetHeaderRows(), footerBefore = model->GetFooterRows();
    const RowRange first = runs.front(), last = runs.back();
    const int32 rows = model->GetTotalRows(), cols = model->GetTotalCols();
    if (format.header) {
        // Rows above and between the runs are converted too: runs {2,1} and {6,1} make rows 0 to 6
        // header rows.
        const RowRange header(0, last.End());
        if (ConvertRowsToHeader(table, header) != kSuccess ||
            StyleRows(table, format, 0, header.End(), cols) != kSuccess)
            return kFailure;
    }
    if (format.body) {
        const RowRange both = first | last;
        if (!(both == model->GetBodyRows()) && ConvertRowsToBody(table, both) != kSuccess)
            return kFailure;
        if (StyleRows(table, format, both.start, both.End(), cols) != kSuccess) return kFailure;
    }
    if (format.footer) {
        // The same runs in a table of 10 rows make rows 2 to 9 footer rows.
        const RowRange footer(first.start, rows - first.start);
        if (ConvertRowsToFooter(table, footer) != kSuccess ||
            StyleRows(table, format, footer.start, rows, cols) != kSuccess)
            return kFailure;
    }
    if (!format.header && !format.body && !format.footer)
        for (const RowRange& run : runs)
            if (StyleRows(table, format, run.start, run.End(), cols) != kSuccess) return kFailure;
    // The body needs no comparison: it is what header and footer leave, so a row changing kind
    // alters one of those.
    if (changed)
        *changed = format.applyStyle || !(model->GetHeaderRows() == headerBefore) ||
                   !(model->GetFooterRows() == footerBefore);
    return kSuccess;
}

ErrorCode StyleColumnRuns(const UIDRef& table, const K2Vector<ColRange>& runs,
                          const UIDRef& cellStyle) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    // The order is free here, since a style shifts no column index.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (ApplyCellStyleToArea(table, cellStyle,
                                 {0, run->start, model->GetTotalRows(), run->End()},
                                 kFalse) != kSuccess)
            return kFailure;
    return kSuccess;
}
