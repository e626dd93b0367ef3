#pragma once
// The table toolbox's operations on the table of the cell selection: fill
// empty cells from their neighbours, clear values that repeat the one before
// them, write a text into the empty selected cells, and delete rows or
// columns that repeat the one before them. They run inside the caller's
// command sequence ("Table"); 0 when something was changed, 1 otherwise (no
// cell selection or nothing to do, said in an alert; a cancel; a failure).

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/table/TableTypes.h"

class ITableModel;

inline constexpr const char* kSelectCellsMessage = "Select cells of a table first.";
inline constexpr const char* kNothingToFillMessage = "The selected cells have nothing to fill.";
inline constexpr const char* kNoRepeatsMessage = "Nothing repeats the line before it.";
inline constexpr const char* kEnterFillTextMessage = "Enter the text for the empty cells.";

// Fills the empty cells of each column (row) of the area, over the whole
// column (row), with a copy of the nearest non-empty cell before them in the
// walking direction; positions a merged cell covers are passed over. 1 for
// a cancel or a missing table; the number filled goes to `filled`.
[[nodiscard]] ErrorCode FillCellsDown(const UIDRef& table, const CellArea& area,
                                      int32* filled = nullptr);
[[nodiscard]] ErrorCode FillCellsUp(const UIDRef& table, const CellArea& area,
                                    int32* filled = nullptr);
[[nodiscard]] ErrorCode FillCellsRight(const UIDRef& table, const CellArea& area,
                                       int32* filled = nullptr);
[[nodiscard]] ErrorCode FillCellsLeft(const UIDRef& table, const CellArea& area,
                                      int32* filled = nullptr);

WideString GetCellTextAt(const ITableModel* table, int32 row, int32 col);
// Empties a text cell (a graphic cell is left alone).
[[nodiscard]] ErrorCode ClearCellContents(const ITableModel* table, int32 row, int32 col);

// Down each column of the selection (`byColumns`) or along each row, in
// reverse when asked: every cell equal to the one before it is cleared.
[[nodiscard]] ErrorCode ClearRepeatedCells(bool16 byColumns, bool16 reverse);
[[nodiscard]] ErrorCode FillEmptySelectedCells(const WideString& text);
[[nodiscard]] ErrorCode FillEmptyCellsFromNeighbours(bool16 vertically, bool16 horizontally,
                                                     bool16 reverse);
// Over the whole table of the selection, from the end: a body row (or a
// column) equal to the one before it goes. Header and footer rows and the
// last body row stay.
[[nodiscard]] ErrorCode DeleteRepeatedRowsOrColumns(bool16 rows);
