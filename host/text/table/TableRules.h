#pragma once
// What the table commands accept: requests inside the grid, areas of whole
// cells, sizes and counts within the table's limits, and row kinds that
// leave a body row. Host-internal.

#include "host/text/table/ITableModel.h"

#include <vector>

namespace qhost::text::table {

bool FitsRows(const ITableModel& t, const RowRange& rows);
bool FitsCols(const ITableModel& t, const ColRange& cols);
bool FitsGrid(const ITableModel& t, const CellArea& area);
bool IsRowHeight(PMReal height);
bool IsColumnWidth(PMReal width);
// Lines inserted beside the line `at`: a line of the grid, sizes and the
// table's limits.
[[nodiscard]] ErrorCode CheckInsert(const ITableModel& t, bool rows, int32 at, int32 count,
                                    Tables::ERelativePosition pos, PMReal size);
[[nodiscard]] ErrorCode CheckDeleteRows(const ITableModel& t, const RowRange& rows);
// Runs of rows to delete together: each in the grid, none over another, one
// body row left. `sorted` receives them in order, runs that touch joined.
[[nodiscard]] ErrorCode CheckDeleteRowSet(const ITableModel& t, const K2Vector<RowRange>& runs,
                                          std::vector<RowRange>& sorted);
[[nodiscard]] ErrorCode CheckDeleteColumns(const ITableModel& t, const ColRange& cols);
// The area lies in the grid and every cell it touches lies inside it.
[[nodiscard]] ErrorCode CheckWholeCells(const ITableModel& t, const CellArea& area);
// The anchors of the cells whose anchors lie in the area, in row order.
std::vector<CellAddress> CellsIn(const ITableModel& t, const CellArea& area);
// A table's new numbers of header and footer rows, or why not.
struct RowKinds {
    int32 header = 0, footer = 0;
    ErrorCode error = kSuccess;
};
RowKinds HeaderAfter(const ITableModel& t, const RowRange& rows);
RowKinds FooterAfter(const ITableModel& t, const RowRange& rows);
RowKinds BodyAfter(const ITableModel& t, const RowRange& rows);

} // namespace qhost::text::table
