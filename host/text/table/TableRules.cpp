/*
 * Decides whether an edit to a table is allowed, without changing the table. The range tests come
 * first and the checks for inserting, deleting and whole cells build on them, answering with an
 * error code that TableErrorText turns into words. The header, footer and body functions return
 * the row counts the table would have afterwards, or an error. Together they keep at least one
 * body row, an unbroken header and footer, and merged cells uncut.
 */
#include "host/text/table/TableRules.h"

#include <algorithm>

const char* TableErrorText(ErrorCode e) {
    switch (e) {
    case kTableOutsideGridError:
        return "the rows, columns or cells lie outside the table";
    case kTableMergeOverlapError:
        return "the cells cut through a merged cell";
    case kTableLastBodyRowError:
        return "the table would be left without a body row";
    case kTableLimitError:
        // The limits are spelled out as digits here, while CheckInsert tests against named
        // constants. Change both together.
        return "a table holds 1 to 100000 rows, 1 to 200 columns and at most 1000000 cells";
    case kTableBadValueError:
        return "the table cannot take that size, kind or setting";
    case kTableCellNotEmptyError:
        return "a cell holds text that the conversion would drop";
    case kTableNotFoundError:
        return "there is no table there";
    case kTableRowKindError:
        return "header rows run from the first row and footer rows to the last";
    default:
        return "";
    }
}

namespace qhost::text::table {

namespace {
// Sizes read from fields and sums carry rounding: a hair past a limit is on it.
constexpr PMReal kSlack = 1e-6;
} // namespace

// The sum is taken in 64 bits so that a huge count cannot wrap round and pass. In a table of 10
// rows, start 8 with count 2 fits and start 9 with count 2 does not.
bool FitsRows(const ITableModel& t, const RowRange& rows) {
    return rows.count >= 1 && rows.start >= 0 && int64(rows.start) + rows.count <= t.GetTotalRows();
}

bool FitsCols(const ITableModel& t, const ColRange& cols) {
    return cols.count >= 1 && cols.start >= 0 && int64(cols.start) + cols.count <= t.GetTotalCols();
}

bool FitsGrid(const ITableModel& t, const CellArea& area) {
    return !area.IsEmpty() && area.top >= 0 && area.left >= 0 && area.bottom <= t.GetTotalRows() &&
           area.right <= t.GetTotalCols();
}

bool IsRowHeight(PMReal height) {
    return height >= kMinTableLineSize - kSlack && height <= kMaxRowHeightLimit + kSlack;
}

bool IsColumnWidth(PMReal width) {
    return width >= kMinTableLineSize - kSlack && width <= kMaxColumnWidth + kSlack;
}

// The position must name an existing line, so appending means the last line with eAfter, not an
// index equal to the total.
ErrorCode CheckInsert(const ITableModel& t, bool rows, int32 at, int32 count,
                      Tables::ERelativePosition pos, PMReal size) {
    const int32 lines = rows ? t.GetTotalRows() : t.GetTotalCols();
    if (at < 0 || at >= lines || (pos != Tables::eBefore && pos != Tables::eAfter))
        return kTableOutsideGridError;
    if (count < 1) return kTableBadValueError;
    const int64 newRows = int64(t.GetTotalRows()) + (rows ? count : 0);
    const int64 newCols = int64(t.GetTotalCols()) + (rows ? 0 : count);
    // Rows and columns can each be within their limit while their product is not. The 64-bit
    // values keep that product from overflowing.
    if (newRows > kMaxTableRows || newCols > kMaxTableColumns || newRows * newCols > kMaxTableCells)
        return kTableLimitError;
    if (!(rows ? IsRowHeight(size) : IsColumnWidth(size))) return kTableBadValueError;
    return kSuccess;
}

ErrorCode CheckDeleteRows(const ITableModel& t, const RowRange& rows) {
    if (!FitsRows(t, rows)) return kTableOutsideGridError;
    const RowRange body = t.GetBodyRows();
    // Refused when the overlap with the body is the whole body. Header and footer rows may go
    // freely as long as a body row stays.
    if ((body & rows) == body) return kTableLastBodyRowError;
    return kSuccess;
}

// Sorts the runs and joins those that touch: (5, 2), (1, 2) and (3, 1), as start and count, become
// (1, 3) and (5, 2). The output is meant for use on success; after an error it may hold partial or
// unjoined runs.
ErrorCode CheckDeleteRowSet(const ITableModel& t, const K2Vector<RowRange>& runs,
                            std::vector<RowRange>& sorted) {
    sorted.clear();
    if (runs.empty()) return kTableOutsideGridError;
    for (const RowRange& run : runs) {
        if (!FitsRows(t, run)) return kTableOutsideGridError;
        sorted.push_back(run);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const RowRange& a, const RowRange& b) { return a.start < b.start; });
    std::vector<RowRange> joined;
    for (const RowRange& run : sorted) {
        // After sorting, comparing with the last joined run is enough to find an overlap. A run
        // given twice is refused here too.
        if (!joined.empty() && run.start < joined.back().End()) return kTableBadValueError;
        if (!joined.empty() && run.start == joined.back().End())
            joined.back().count += run.count;
        else
            joined.push_back(run);
    }
    const RowRange body = t.GetBodyRows();
    // The joined runs do not overlap, so no body row is subtracted twice.
    int32 bodyLeft = body.count;
    for (const RowRange& run : joined)
        bodyLeft -= (body & run).count;
    sorted = std::move(joined);
    return bodyLeft > 0 ? kSuccess : kTableLastBodyRowError;
}

ErrorCode CheckDeleteColumns(const ITableModel& t, const ColRange& cols) {
    if (!FitsCols(t, cols)) return kTableOutsideGridError;
    // Deleting all columns is a limit error, because a table needs at least one.
    if (cols.count >= t.GetTotalCols()) return kTableLimitError;
    return kSuccess;
}

ErrorCode CheckWholeCells(const ITableModel& t, const CellArea& area) {
    if (!FitsGrid(t, area)) return kTableOutsideGridError;
    for (int32 r = area.top; r < area.bottom; ++r)
        for (int32 c = area.left; c < area.right; ++c) {
            // Only the border can be cut: a cell inside reaches out only there.
            if (r != area.top && r != area.bottom - 1 && c != area.left && c != area.right - 1)
                continue;
            // For an area of rows 0 to 1 and columns 0 to 1, a cell at (1, 1) two columns wide has
            // right 3, past the area's 2, and is reported as cut.
            const CellArea cell = t.GetCellArea({r, c});
            if (cell.top < area.top || cell.left < area.left || cell.bottom > area.bottom ||
                cell.right > area.right)
                return kTableMergeOverlapError;
        }
    return kSuccess;
}

// Lists anchors in row order. A merged cell that reaches in from outside is missed, so callers
// that need whole cells run CheckWholeCells first, as CanConvertContent does.
std::vector<CellAddress> CellsIn(const ITableModel& t, const CellArea& area) {
    std::vector<CellAddress> out;
    for (auto it = t.Cells().lower_bound({area.top, 0});
         it != t.Cells().end() && it->first.row < area.bottom; ++it)
        if (area.Contains(it->first)) out.push_back(it->first);
    return out;
}

// The rows must start inside the header or right after it, so no gap arises. With 1 header row,
// start 1 and count 2 give 3. Taking the larger value keeps rows already in the header from
// shrinking it.
RowKinds HeaderAfter(const ITableModel& t, const RowRange& rows) {
    RowKinds k{t.GetHeaderRowCount(), t.GetFooterRowCount()};
    if (!FitsRows(t, rows)) return {0, 0, kTableOutsideGridError};
    if (rows.start > k.header) return {0, 0, kTableRowKindError};
    k.header = std::max(k.header, rows.End());
    if (k.header + k.footer >= t.GetTotalRows()) return {0, 0, kTableLastBodyRowError};
    return k;
}

// Mirrors HeaderAfter from the bottom. With 10 rows and 1 footer row, rows 7 and 8 give a footer
// of 3, while rows 6 and 7 would leave row 8 as a gap and are refused.
RowKinds FooterAfter(const ITableModel& t, const RowRange& rows) {
    RowKinds k{t.GetHeaderRowCount(), t.GetFooterRowCount()};
    const int32 total = t.GetTotalRows();
    if (!FitsRows(t, rows)) return {0, 0, kTableOutsideGridError};
    if (rows.End() < total - k.footer) return {0, 0, kTableRowKindError};
    k.footer = std::max(k.footer, total - rows.start);
    if (k.header + k.footer >= total) return {0, 0, kTableLastBodyRowError};
    return k;
}

// Shrinks the header, the footer or both, and needs no body check since the body cannot get
// smaller. Rows that are already body change nothing.
RowKinds BodyAfter(const ITableModel& t, const RowRange& rows) {
    RowKinds k{t.GetHeaderRowCount(), t.GetFooterRowCount()};
    const int32 total = t.GetTotalRows();
    if (!FitsRows(t, rows)) return {0, 0, kTableOutsideGridError};
    if (rows.start < k.header) {
        // The range must reach the header's end, or header rows would remain below body rows. With
        // 3 header rows, rows 1 and 2 leave a header of 1, but row 1 alone is refused.
        if (rows.End() < k.header) return {0, 0, kTableRowKindError};
        k.header = rows.start;
    }
    const int32 footStart = total - k.footer;
    if (rows.End() > footStart) {
        // The range must start no later than the footer does. With 10 rows and a footer of 3, row
        // 7 leaves a footer of 2, but row 8 alone is refused.
        if (rows.start > footStart) return {0, 0, kTableRowKindError};
        k.footer = total - rows.End();
    }
    return k;
}

} // namespace qhost::text::table
