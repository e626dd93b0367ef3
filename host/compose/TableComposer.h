#pragma once
// Tables in the composer: a table's cells are set from the cells' own
// threads and its rows grown to fit them. TableFlow then lays the rows into
// the story's frames, one part per frame.

#include "host/text/IComposedLineStrand.h"

#include <vector>

class ITableModel;

namespace qhost::compose {

class LineBreaker;

// Rows of a table as set: each row's height and the cells anchored in it,
// each cell from the top of its own row (`bounds` spans the rows it covers).
struct TableRows {
    std::vector<PMReal> heights; // one per row of the table; rows not set are 0
    // The cells anchored in each row, in column order.
    std::vector<std::vector<ComposedCell>> cells;
    PMReal width = 0;
    int32 Count() const { return static_cast<int32>(heights.size()); }
};

// Sets the cells anchored in the header rows and in the rows from `from` on
// (`withHeader` false: only those from `from`), and gives those rows their
// heights. `threadHint`: the thread of a cell of row `from`, when known.
TableRows ComposeTableRows(LineBreaker& breaker, const ITableModel& table, int32 from,
                           bool withHeader = true, int32 threadHint = -1);

// For each row, the first row after it at which the table may break: rows
// joined by a merged cell stay together.
std::vector<int32> RowGroupEnds(const ITableModel& table, int32 from);

// Sets each cell's thread in the cell's width and grows the rows to fit;
// the line shows all rows as one part. Returns the table's height.
PMReal ComposeTable(LineBreaker& breaker, const ITableModel& table, ComposedLine& line);

} // namespace qhost::compose
