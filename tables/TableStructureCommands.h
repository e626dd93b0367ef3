#pragma once
// How the table tools change a table's structure and formatting: each
// function sends one table command (or none, when its guard says the command
// would do nothing or would leave the table without a body row) inside the
// caller's command sequence, and shows nothing. Results: 0 done (or nothing
// to do), 1 a table object is missing, else the host command's own code;
// DeleteTableRows answers 2 when the rows cover every body row.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"

class ITableModel;

// What DeleteTableRows answers when the rows cover every body row.
constexpr ErrorCode kTableBodyRowsRefused = 2;

[[nodiscard]] ErrorCode DeleteTableRows(const UIDRef& table, const RowRange& rows);
// Rows of several runs in one command (see ITableCommands::DeleteRowSet):
// a pass over the table, however many runs.
[[nodiscard]] ErrorCode DeleteTableRowSet(const UIDRef& table, const K2Vector<RowRange>& runs);
[[nodiscard]] ErrorCode DeleteTableColumns(const UIDRef& table, const ColRange& cols);
// Unmerges every merged cell at its top-left position; the number unmerged
// goes to `unmerged` when given.
[[nodiscard]] ErrorCode UnmergeTableCells(const UIDRef& table, int32* unmerged = nullptr);
[[nodiscard]] ErrorCode ConvertRowsToHeader(const UIDRef& table, const RowRange& rows);
[[nodiscard]] ErrorCode ConvertRowsToFooter(const UIDRef& table, const RowRange& rows);
[[nodiscard]] ErrorCode ConvertRowsToBody(const UIDRef& table, const RowRange& rows);
// 0 when the table is missing.
PMReal GetColumnWidth(const UIDRef& table, int32 column);
[[nodiscard]] ErrorCode SetRowHeight(const UIDRef& table, int32 row, const PMReal* height);
// An integer (real) row attribute over `count` rows from `first`. Only row
// attributes exist (`rows` false is refused with 1); any failure is 1.
[[nodiscard]] ErrorCode ApplyRowIntAttribute(const ITableModel* table, int32 first, int32 count,
                                             const int32* value, const ClassID* attribute,
                                             bool16 rows);
[[nodiscard]] ErrorCode ApplyRowRealAttribute(const ITableModel* table, int32 first, int32 count,
                                              const PMReal* value, const ClassID* attribute,
                                              bool16 rows);
[[nodiscard]] ErrorCode SetRowsMaxHeight(const ITableModel* table, const PMReal* height);
// Every row at least 3 points high, growing with its content.
[[nodiscard]] ErrorCode MinimiseRowHeights(const ITableModel* table);
// `flag` clears the cells' local formatting; every caller passes false.
[[nodiscard]] ErrorCode ApplyCellStyleToArea(const UIDRef& table, const UIDRef& style,
                                             const CellArea& area, bool16 flag);
[[nodiscard]] ErrorCode ApplyCellStyleToCell(const UIDRef& table, const UIDRef& style,
                                             const CellAddress& cell, bool16 flag);
// A style UID of 0 takes the table's style away; `flag` is kept for the
// callers' sake.
[[nodiscard]] ErrorCode ApplyTableStyle(const UIDRef& table, const UIDRef& style, bool16 flag);
