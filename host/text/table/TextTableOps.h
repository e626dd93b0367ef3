#pragma once
// Tables in stories, for the host's own callers (the shell, tests): each
// operation runs the table commands (table/ITableCommands.h) or the table
// utilities (table/TableUtils.h) as one command, inside the caller's
// sequence or as an undo step of its own. Bad arguments give the table
// error codes and change nothing.

#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

namespace qhost::text {

// Tables. The anchor goes before the unit at `at` of the primary thread.
// Needs at least one body row: header + footer < rows.
UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight = 20,
                PMReal colWidth = 50, int32 headerRows = 0, int32 footerRows = 0,
                ErrorCode* error = nullptr);
[[nodiscard]] ErrorCode DeleteTable(const UIDRef& table);
// New rows (columns) before the row (column) `at`; `at` past the last adds them at the end.
[[nodiscard]] ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height = 20);
[[nodiscard]] ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count);
[[nodiscard]] ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count,
                                      PMReal width = 50);
[[nodiscard]] ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count);
// Merging keeps the texts of the merged cells, as paragraphs of the new cell.
[[nodiscard]] ErrorCode MergeCells(const UIDRef& table, const GridArea& area);
[[nodiscard]] ErrorCode UnmergeCell(const UIDRef& table, GridAddress anchor);
[[nodiscard]] ErrorCode SetHeaderFooterRows(const UIDRef& table, int32 header, int32 footer);
[[nodiscard]] ErrorCode ResizeRow(const UIDRef& table, int32 row, PMReal height);
[[nodiscard]] ErrorCode ResizeColumn(const UIDRef& table, int32 col, PMReal width);
[[nodiscard]] ErrorCode ApplyTableStyle(const UIDRef& table, UID style);
[[nodiscard]] ErrorCode ApplyCellStyle(const UIDRef& table, const GridArea& area, UID style);

} // namespace qhost::text
