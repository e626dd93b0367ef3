#include "host/render/TableGridLines.h"

#include "host/text/table/ITableModel.h"
#include "host/text/table/TableTypes.h"

#include <algorithm>
#include <map>

namespace qhost {

namespace {

constexpr int32 kNoCell = -1;

// Which cell covers each position of the rows shown: an ordinal per cell,
// kNoCell where none does. Only the cells anchored in the rows shown are
// visited, so a part of a long table costs its own rows; a cell reaching in
// from a row above (a merge across a part's break) is asked of the table.
class CellOwners {
public:
    CellOwners(const ITableModel& table, const std::vector<std::pair<int32, PMReal>>& rows)
        : cols_(table.GetTotalCols()),
          owners_(rows.size() * static_cast<size_t>(std::max(cols_, 0)), kNoCell) {
        for (size_t i = 0; i < rows.size(); ++i)
            shown_.emplace(rows[i].first, i);
        std::vector<size_t> stretchStarts;
        for (size_t i = 0; i < rows.size();) {
            size_t end = i + 1;
            while (end < rows.size() && rows[end].first == rows[end - 1].first + 1)
                ++end;
            MarkCellsAnchoredIn(table, rows[i].first, rows[end - 1].first + 1);
            stretchStarts.push_back(i);
            i = end;
        }
        // A cell anchored above a stretch of rows covers the stretch's first
        // row: only that row is asked about, so a damaged table with holes
        // costs no search per position.
        for (size_t i : stretchStarts)
            for (int32 c = 0; c < cols_; ++c)
                if (At(i, c) == kNoCell) MarkCellCovering(table, GridAddress{rows[i].first, c});
    }

    int32 At(size_t shownRow, int32 col) const {
        return owners_[shownRow * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
    }
    // Whether one cell covers both positions.
    bool Same(size_t rowA, int32 colA, size_t rowB, int32 colB) const {
        const int32 a = At(rowA, colA);
        return a != kNoCell && a == At(rowB, colB);
    }

private:
    void MarkCellsAnchoredIn(const ITableModel& table, int32 firstRow, int32 endRow) {
        const auto& cells = table.Cells();
        const auto last = cells.lower_bound(GridAddress{endRow, 0});
        for (auto it = cells.lower_bound(GridAddress{firstRow, 0}); it != last; ++it)
            Mark(it->first, it->second.span);
    }

    void MarkCellCovering(const ITableModel& table, GridAddress at) {
        const GridAddress anchor = table.GetCellAnchor(at);
        if (const CellData* cell = anchor.row >= 0 ? table.GetCell(anchor) : nullptr)
            Mark(anchor, cell->span);
    }

    void Mark(GridAddress anchor, GridSpan span) {
        const int32 ordinal = next_++;
        const int32 lastCol = std::min(anchor.col + std::max(span.cols, 1), cols_);
        for (int32 r = anchor.row; r < anchor.row + std::max(span.rows, 1); ++r) {
            auto shown = shown_.find(r);
            if (shown == shown_.end()) continue;
            for (int32 c = std::max(anchor.col, 0); c < lastCol; ++c)
                owners_[shown->second * static_cast<size_t>(cols_) + static_cast<size_t>(c)] =
                    ordinal;
        }
    }

    int32 cols_;
    std::vector<int32> owners_;
    std::map<int32, size_t> shown_;
    int32 next_ = 0;
};

// Where the columns' boundaries stand: from the table's left edge, or
// mirrored for a table whose columns run right to left (as the composer
// sets their cells).
std::vector<PMReal> ColumnBoundaries(const ITableModel& table) {
    const int32 cols = table.GetTotalCols();
    std::vector<PMReal> x(static_cast<size_t>(cols) + 1, 0);
    for (int32 c = 0; c < cols; ++c)
        x[static_cast<size_t>(c) + 1] = x[static_cast<size_t>(c)] + table.GetColWidth(c);
    if (table.GetTableDirection() == Tables::eRightToLeft) {
        const PMReal width = x.back();
        for (PMReal& v : x)
            v = width - v;
    }
    return x;
}

// Adds the rule along `across` (a row or column boundary) over the stretches
// of [0, count) where `drawn` holds, one line per stretch.
template <class Drawn, class Line>
void AddStretches(int32 count, Drawn drawn, Line line, std::vector<GridLine>& out) {
    for (int32 i = 0; i < count;) {
        if (!drawn(i)) {
            ++i;
            continue;
        }
        int32 end = i + 1;
        while (end < count && drawn(end))
            ++end;
        out.push_back(line(i, end));
        i = end;
    }
}

} // namespace

std::vector<GridLine> TableGridLines(const ITableModel& table,
                                     const std::vector<std::pair<int32, PMReal>>& rows) {
    std::vector<GridLine> lines;
    const int32 cols = table.GetTotalCols();
    if (rows.empty() || cols <= 0) return lines;
    const CellOwners owners(table, rows);
    const std::vector<PMReal> colX = ColumnBoundaries(table);
    std::vector<PMReal> rowY(rows.size() + 1, 0);
    for (size_t i = 0; i < rows.size(); ++i)
        rowY[i + 1] = rowY[i] + rows[i].second;

    // A row boundary runs under every column but those of a cell spanning
    // both rows; the part's top and bottom are whole.
    for (size_t k = 0; k <= rows.size(); ++k) {
        const bool inner = k > 0 && k < rows.size() && rows[k].first == rows[k - 1].first + 1;
        AddStretches(
            cols, [&](int32 c) { return !inner || !owners.Same(k - 1, c, k, c); },
            [&](int32 c0, int32 c1) {
                return GridLine{
                    PMPoint(std::min(colX[static_cast<size_t>(c0)], colX[static_cast<size_t>(c1)]),
                            rowY[k]),
                    PMPoint(std::max(colX[static_cast<size_t>(c0)], colX[static_cast<size_t>(c1)]),
                            rowY[k])};
            },
            lines);
    }
    // A column boundary runs down every row but those of a cell spanning
    // both columns; the table's sides are whole.
    const auto shown = static_cast<int32>(rows.size());
    for (int32 c = 0; c <= cols; ++c) {
        const bool inner = c > 0 && c < cols;
        const PMReal x = colX[static_cast<size_t>(c)];
        AddStretches(
            shown,
            [&](int32 i) {
                return !inner ||
                       !owners.Same(static_cast<size_t>(i), c - 1, static_cast<size_t>(i), c);
            },
            [&](int32 i0, int32 i1) {
                return GridLine{PMPoint(x, rowY[static_cast<size_t>(i0)]),
                                PMPoint(x, rowY[static_cast<size_t>(i1)])};
            },
            lines);
    }
    return lines;
}

} // namespace qhost
