#include "host/compose/TableComposer.h"

#include "host/compose/LineBreaker.h"
#include "host/compose/LinePlacement.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextModel.h"

#include <algorithm>

namespace qhost::compose {
namespace {

// Space between a cell's edges and its text, on every side.
constexpr PMReal kCellInset = 2;
// Cells grow to fit their text: their lines are set without a depth limit.
constexpr PMReal kUnboundedDepth = 1e9;

// Where each column starts, and where the last one ends.
std::vector<PMReal> ColumnLefts(const ITableModel& table) {
    const int32 cols = table.GetTotalCols();
    std::vector<PMReal> colLeft(static_cast<size_t>(cols) + 1, 0);
    for (int32 c = 0; c < cols; ++c)
        colLeft[static_cast<size_t>(c) + 1] =
            colLeft[static_cast<size_t>(c)] + table.GetColWidth(c);
    return colLeft;
}

// The left and right edges of the columns [col, col + span): from the
// table's left for a table set left to right, mirrored for one set right to left.
std::pair<PMReal, PMReal> ColumnsExtent(const std::vector<PMReal>& colLeft, int32 col, int32 span,
                                        bool rightToLeft) {
    const auto first = static_cast<size_t>(col);
    const auto end = std::min(first + static_cast<size_t>(span), colLeft.size() - 1);
    if (!rightToLeft) return {colLeft[first], colLeft[end]};
    const PMReal width = colLeft.back();
    return {width - colLeft[end], width - colLeft[first]};
}

// Rows of the exact mode keep their height; the others grow no taller than
// their maximum height (never below their own height).
void LimitRows(const ITableModel& table, ComposedLine& line) {
    for (int32 r = 0; r < static_cast<int32>(line.rowHeights.size()); ++r) {
        PMReal& h = line.rowHeights[static_cast<size_t>(r)];
        const PMReal own = table.GetRowHeight(r);
        if (table.GetRowHeightMode(r) == Tables::eExactly)
            h = own;
        else
            h = std::min(h, std::max(own, table.GetMaxRowHeight(r)));
    }
}

// The cell's thread set from the top of a box `width` wide; returns its depth.
PMReal ComposeCellText(LineBreaker& breaker, const ITableModel& table, const FrameInfo& box,
                       ComposedCell& cell) {
    const ITextModel& model = breaker.Model();
    PMReal depth = 0;
    const int32 thread = model.FindCellThread(::GetUID(&table), cell.cell);
    if (thread <= 0) return depth;
    const TextRange range = model.GetThread(thread).Range();
    for (int32 pos = range.start; pos < range.end;) {
        ComposedLine l;
        if (!breaker.ComposeLine(pos, range.end, box, 0, depth, false, l)) break;
        depth += LineThickness(l);
        pos = l.End();
        cell.lines.push_back(std::move(l));
    }
    return depth;
}

// Rows grow to fit their single-row cells, then the last row of a merged
// cell takes what the merged cell still lacks.
void GrowRows(const std::vector<GridSpan>& spans, const std::vector<PMReal>& needs, int32 rows,
              ComposedLine& line) {
    for (bool merged : {false, true})
        for (size_t i = 0; i < line.cells.size(); ++i) {
            const GridAddress a = line.cells[i].cell;
            if ((spans[i].rows > 1) != merged) continue;
            const int32 last = std::min(a.row + spans[i].rows, rows) - 1;
            PMReal have = 0;
            for (int32 r = a.row; r <= last; ++r)
                have += line.rowHeights[static_cast<size_t>(r)];
            if (needs[i] > have) line.rowHeights[static_cast<size_t>(last)] += needs[i] - have;
        }
}

} // namespace

PMReal ComposeTable(LineBreaker& breaker, const ITableModel& table, ComposedLine& line) {
    const int32 rows = table.GetTotalRows();
    const std::vector<PMReal> colLeft = ColumnLefts(table);
    line.rowHeights.assign(static_cast<size_t>(rows), 0);
    for (int32 r = 0; r < rows; ++r)
        line.rowHeights[static_cast<size_t>(r)] = table.GetRowHeight(r);
    line.cells.clear();

    // Each cell's text in the cell's width, from the cell's top.
    std::vector<GridSpan> spans;
    std::vector<PMReal> needs;
    const bool rightToLeft = table.GetTableDirection() == Tables::eRightToLeft;
    for (const GridAddress& a : table.GetCellAnchors()) {
        const CellData* data = table.GetCell(a);
        const GridSpan span = data ? data->span : GridSpan{};
        const auto [cellLeft, cellRight] = ColumnsExtent(colLeft, a.col, span.cols, rightToLeft);
        const PMReal left = cellLeft + kCellInset;
        const FrameInfo box{kInvalidUID, PMRect(left, 0, std::max(cellRight - kCellInset, left + 1),
                                                kUnboundedDepth)};
        ComposedCell cell;
        cell.cell = a;
        const PMReal depth = ComposeCellText(breaker, table, box, cell);
        line.cells.push_back(std::move(cell));
        spans.push_back(span);
        needs.push_back(depth + 2 * kCellInset);
    }
    GrowRows(spans, needs, rows, line);
    LimitRows(table, line);
    std::vector<PMReal> rowTop(static_cast<size_t>(rows) + 1, 0);
    for (int32 r = 0; r < rows; ++r)
        rowTop[static_cast<size_t>(r) + 1] =
            rowTop[static_cast<size_t>(r)] + line.rowHeights[static_cast<size_t>(r)];
    for (size_t i = 0; i < line.cells.size(); ++i) {
        ComposedCell& cell = line.cells[i];
        const auto r = static_cast<size_t>(cell.cell.row);
        const auto [cellLeft, cellRight] =
            ColumnsExtent(colLeft, cell.cell.col, spans[i].cols, rightToLeft);
        cell.bounds = PMRect(
            cellLeft, rowTop[r], cellRight,
            rowTop[std::min(r + static_cast<size_t>(spans[i].rows), static_cast<size_t>(rows))]);
        for (ComposedLine& l : cell.lines)
            MoveDown(l, rowTop[r] + kCellInset);
    }
    return rowTop.back();
}

} // namespace qhost::compose
