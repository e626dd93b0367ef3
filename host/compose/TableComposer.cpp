#include "host/compose/TableComposer.h"

#include "host/compose/LineBreaker.h"
#include "host/compose/LinePlacement.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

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
void LimitRow(const ITableModel& table, int32 r, PMReal& h) {
    const PMReal own = table.GetRowHeight(r);
    if (table.GetRowHeightMode(r) == Tables::eExactly)
        h = own;
    else
        h = std::min(h, std::max(own, table.GetMaxRowHeight(r)));
}

} // namespace

// The cells' threads follow one another in the order of the cells' anchor
// addresses: the thread of the k-th anchor is found from the first one's
// without a search of the story's threads per cell.
// A hint, a thread near the first cell looked for, spares the search too.
class CellThreads {
public:
    CellThreads(const ITextModel& model, UID table, int32 hint, int32 reach)
        : model_(model), table_(table), hint_(hint), reach_(reach) {}

    int32 Find(GridAddress cell, int32 ordinal) {
        if (base_ >= 0 && Is(base_ + ordinal, cell)) return base_ + ordinal;
        for (int32 t = hint_; hint_ > 0 && t > 0 && t >= hint_ - reach_; --t)
            if (Is(t, cell)) return Found(t, ordinal);
        return Found(model_.FindCellThread(table_, cell), ordinal);
    }

private:
    int32 Found(int32 t, int32 ordinal) {
        if (t > 0) base_ = t - ordinal;
        return t;
    }
    bool Is(int32 t, GridAddress cell) const {
        if (t <= 0 || t >= model_.GetThreadCount()) return false;
        const TextThread thread = model_.GetThread(t);
        return thread.kind == TextThread::kCell && thread.owner == table_ && thread.cell == cell;
    }

    const ITextModel& model_;
    UID table_;
    int32 hint_ = -1, reach_ = 0;
    int32 base_ = -1;
};

namespace {

// The cell's thread set from the top of a box `width` wide; returns its depth.
PMReal ComposeCellText(LineBreaker& breaker, int32 thread, const FrameInfo& box,
                       ComposedCell& cell) {
    const ITextModel& model = breaker.Model();
    PMReal depth = 0;
    if (thread <= 0) return depth;
    const TextRange range = model.GetThread(thread).Range();
    for (int32 pos = range.start; pos < range.end;) {
        ComposedLine l;
        if (!breaker.ComposeLine(pos, range.end, box, depth, false, l)) break;
        depth += LineThickness(l);
        pos = l.End();
        cell.lines.push_back(std::move(l));
    }
    return depth;
}

struct SetCell {
    int32 row;
    size_t index; // in rows.Cells(row)
    GridSpan span;
    PMReal need;
};

// Rows grow to fit their single-row cells, then the last row of a merged
// cell takes what the merged cell still lacks.
void GrowRows(const std::vector<SetCell>& set, TableRows& rows) {
    for (bool merged : {false, true})
        for (const SetCell& c : set) {
            if ((c.span.rows > 1) != merged) continue;
            const int32 last = std::min(c.row + c.span.rows, rows.Count()) - 1;
            PMReal have = 0;
            for (int32 r = c.row; r <= last; ++r)
                have += rows.HeightOf(r);
            if (c.need > have) rows.Height(last) += c.need - have;
        }
}

} // namespace

PMReal TableRows::HeightOf(int32 r) const {
    if (r >= runStart_ && r - runStart_ < static_cast<int32>(run_.size()))
        return run_[static_cast<size_t>(r - runStart_)].height;
    const auto it = apart_.find(r);
    return it == apart_.end() ? 0 : it->second.height;
}

TableRows::Row& TableRows::At(int32 r) {
    if (run_.empty() && apart_.count(r) == 0) runStart_ = r;
    const int32 runEnd = runStart_ + static_cast<int32>(run_.size());
    if (r >= runStart_ && r < runEnd) return run_[static_cast<size_t>(r - runStart_)];
    if (r == runEnd && apart_.count(r) == 0) return run_.emplace_back();
    return apart_[r];
}

TableRowSetter::TableRowSetter(LineBreaker& breaker, const ITableModel& table, TableRows& rows)
    : breaker_(breaker), table_(table), rows_(rows) {
    const int32 count = table.GetTotalRows();
    colLeft_ = ColumnLefts(table);
    rows_.width = colLeft_.back();
    rows_.count = count;
}

int32 TableRowSetter::SetRows(std::initializer_list<RowSpan> spans) {
    const int32 count = table_.GetTotalRows();
    for (const RowSpan& s : spans)
        for (int32 r = std::max(s.first, 0); r < std::min(s.end, count); ++r)
            rows_.Height(r) = table_.GetRowHeight(r);

    // Each cell's text in the cell's width, from the cell's top. Only the
    // cells of the rows set are visited: a table's last rows cost no walk
    // over all its cells.
    const bool rightToLeft = table_.GetTableDirection() == Tables::eRightToLeft;
    std::vector<SetCell> set;
    int32 units = 0;
    const auto& cells = table_.Cells();
    for (const RowSpan& s : spans) {
        if (s.first >= s.end) continue;
        // Rows set one after another follow on in the cells' threads.
        const bool followsOn = s.first == streamRow_ && ordinal_ >= 0;
        if (!followsOn) {
            threads_ = std::make_unique<CellThreads>(breaker_.Model(), ::GetUID(&table_),
                                                     s.threadHint, table_.GetTotalCols());
            ordinal_ = 0;
        }
        auto it = cells.lower_bound(GridAddress{s.first, 0});
        const auto last = cells.lower_bound(GridAddress{s.end, 0});
        for (; it != last; ++it, ++ordinal_) {
            const GridAddress a = it->first;
            const CellData& data = it->second;
            const auto [cellLeft, cellRight] =
                ColumnsExtent(colLeft_, a.col, data.span.cols, rightToLeft);
            const PMReal left = cellLeft + kCellInset;
            const FrameInfo box{
                kInvalidUID,
                PMRect(left, 0, std::max(cellRight - kCellInset, left + 1), kUnboundedDepth)};
            ComposedCell cell;
            cell.cell = a;
            cell.bounds = PMRect(cellLeft, 0, cellRight, 0);
            const PMReal depth = ComposeCellText(breaker_, threads_->Find(a, ordinal_), box, cell);
            for (ComposedLine& l : cell.lines) {
                MoveDown(l, kCellInset);
                units += l.span;
            }
            auto& rowCells = rows_.Cells(a.row);
            set.push_back({a.row, rowCells.size(), data.span, depth + 2 * kCellInset});
            rowCells.push_back(std::move(cell));
        }
        streamRow_ = s.end;
    }
    GrowRows(set, rows_);
    for (const RowSpan& s : spans)
        for (int32 r = std::max(s.first, 0); r < std::min(s.end, count); ++r)
            LimitRow(table_, r, rows_.Height(r));
    // A cell reaches down over the rows it spans.
    for (const SetCell& c : set) {
        PMReal h = 0;
        for (int32 r = c.row; r < std::min(c.row + c.span.rows, count); ++r)
            h += rows_.HeightOf(r);
        PMRect& b = rows_.Cells(c.row)[c.index].bounds;
        b = PMRect(b.Left(), 0, b.Right(), h);
    }
    return units;
}

TableRowSetter::~TableRowSetter() = default;

TableRows ComposeTableRows(LineBreaker& breaker, const ITableModel& table, int32 from,
                           bool withHeader, int32 threadHint) {
    const int32 count = table.GetTotalRows();
    const int32 header = table.GetHeaderRowCount();
    TableRows rows;
    TableRowSetter setter(breaker, table, rows);
    if (withHeader && from <= header)
        setter.SetRows({{0, count, from == 0 ? threadHint : -1}});
    else if (withHeader)
        setter.SetRows({{0, header}, {from, count, threadHint}});
    else
        setter.SetRows({{from, count, threadHint}});
    return rows;
}

std::vector<int32> RowGroupEnds(const ITableModel& table, int32 from) {
    const int32 count = table.GetTotalRows();
    std::vector<int32> reach(static_cast<size_t>(count), 0);
    for (int32 r = 0; r < count; ++r)
        reach[static_cast<size_t>(r)] = r + 1;
    const auto& cells = table.Cells();
    for (auto it = cells.lower_bound(GridAddress{std::max(from, 0), 0}); it != cells.end(); ++it)
        if (const auto& [a, data] = *it; data.span.rows > 1)
            reach[static_cast<size_t>(a.row)] = std::max(reach[static_cast<size_t>(a.row)],
                                                         std::min(a.row + data.span.rows, count));
    // A group ends where no row of it reaches further.
    std::vector<int32> ends(static_cast<size_t>(count), count);
    int32 end = 0;
    int32 groupStart = std::max(from, 0);
    for (int32 r = groupStart; r < count; ++r) {
        end = std::max(end, reach[static_cast<size_t>(r)]);
        if (end == r + 1) {
            for (int32 g = groupStart; g <= r; ++g)
                ends[static_cast<size_t>(g)] = end;
            groupStart = r + 1;
        }
    }
    return ends;
}

PMReal ComposeTable(LineBreaker& breaker, const ITableModel& table, ComposedLine& line) {
    TableRows rows = ComposeTableRows(breaker, table, 0);
    line.rowHeights.clear();
    line.tableRows.clear();
    line.cells.clear();
    PMReal top = 0;
    for (int32 r = 0; r < rows.Count(); ++r) {
        const PMReal h = rows.HeightOf(r);
        line.rowHeights.push_back(h);
        line.tableRows.push_back(r);
        for (ComposedCell& cell : rows.Cells(r)) {
            cell.bounds =
                PMRect(cell.bounds.Left(), top, cell.bounds.Right(), top + cell.bounds.Height());
            for (ComposedLine& l : cell.lines)
                MoveDown(l, top);
            line.cells.push_back(std::move(cell));
        }
        top += h;
    }
    return top;
}

} // namespace qhost::compose
