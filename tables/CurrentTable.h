#pragma once
// The one table the user is working in, as opposed to the tables of an
// operation's scope: finding it, its width and column widths, stepping to the
// next or previous table with the same number of columns, and switching its
// two-valued setting (the order of its columns).

#include "host/base/K2Vector.h"
#include "host/base/UID.h"

class ITableModel;

// Shown when the search for a table of the same number of columns comes back
// to the current table, or finds none.
inline constexpr const char* kFindOverMessage = "Find Over";

// The table of a table selection, else the table whose cell holds the text
// selection's start; kInvalidUIDRef when there is none.
UIDRef GetCurrentTable();
// The width of the table's first part as laid out; 0 without a part.
PMReal GetTableWidth(const ITableModel* table);
// One width per column; empty without a table.
K2Vector<PMReal> GetColumnWidths(const ITableModel* table);
// Selects, as a whole table, the next (`forward` non-zero) or previous table
// of the front document with as many columns as the current table, going
// round past either end; "Find Over" when the walk comes back to the current
// table. No command: the selection is not an undo step.
void FindNextTable(int32 forward);
// Reverses the current table's column order setting (left to right, right to
// left). 1 without a table or when the command fails.
[[nodiscard]] ErrorCode ToggleTableSetting();
