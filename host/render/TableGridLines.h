#pragma once
// The rules a table's part is drawn with: every cell's own edges and nothing
// inside a merged cell. Segments that continue each other along one rule are
// joined, so a table without merged cells is drawn with one line per row and
// column boundary.

#include "host/base/Geometry.h"

#include <utility>
#include <vector>

class ITableModel;

namespace qhost {

struct GridLine {
    PMPoint from, to;
};

// The rules of the rows shown, top to bottom (each a row number and the height
// it is drawn at), in the part's coordinates: x from the table's left edge, y
// from the top of the first row shown. Rows that are not consecutive in the
// table (repeated header rows over a later part's body) keep the rule between
// them.
std::vector<GridLine> TableGridLines(const ITableModel& table,
                                     const std::vector<std::pair<int32, PMReal>>& rows);

} // namespace qhost
