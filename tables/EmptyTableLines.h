#pragma once
// Empty rows and columns of tables, and deleting a whole table.

#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"

class ITableModel;

// What DeleteEmptyRowsAndColumns did to a table.
struct EmptyLinesRemoved {
    int32 rows = 0;
    int32 columns = 0;
    bool16 table = kFalse; // every row was empty: the table went
    bool16 Any() const { return rows > 0 || columns > 0 || table; }
};

// Whether the cell at the address holds nothing but white space and line
// ends (with `checkText`; without it only a cell without any text counts).
// A position covered by a merged cell is as empty as the merged cell.
bool16 IsCellEmpty(const ITableModel* table, CellAddress address, bool16 checkText);

// Deletes the table when every row is empty; otherwise its empty rows from
// the bottom up, then its empty columns from the right. When every body row
// is empty but a header or footer row holds text, the first body row stays,
// so that the table keeps a body. What went goes to `removed` when given.
[[nodiscard]] ErrorCode DeleteEmptyRowsAndColumns(const UIDRef& table,
                                                  EmptyLinesRemoved* removed = nullptr);

// Deletes the table with its anchor character.
[[nodiscard]] ErrorCode DeleteTable(const UIDRef& table);
