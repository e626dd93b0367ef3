#pragma once
// Tables in the composer: a table stands on a line of its own, whose cells
// are set from the cells' own threads.

#include "host/text/IComposedLineStrand.h"

class ITableModel;

namespace qhost::compose {

class LineBreaker;

// Sets each cell's thread in the cell's width and grows the rows to fit;
// returns the table's height.
PMReal ComposeTable(LineBreaker& breaker, const ITableModel& table, ComposedLine& line);

} // namespace qhost::compose
