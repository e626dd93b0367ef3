#pragma once
// Cells copied out of a table (ITableModel::Copy) and held for pasting
// (ITableModel::Paste): for each cell of the copied area its place in the
// area, its merge, its cell style, its local formatting, its kind (text or
// graphic) and its thread, text with its attributes, notes and anchored
// items. Copying changes no document, so it is no command.

#include "host/text/table/TableTypes.h"

#include <vector>

class IDataBase;
struct CopiedCell;

class TableCellScrap {
public:
    TableCellScrap();
    ~TableCellScrap();
    // The rows and columns of the copied area.
    GridSpan GetSpan() const { return span_; }
    int32 CountCells() const;

private:
    friend class ITableModel;
    friend struct TableCellPaste;
    IDataBase* db_ = nullptr;
    GridSpan span_{0, 0};
    std::vector<CopiedCell> cells_;
};
