#include "host/text/table/InsertedColumnsDelta.h"

#include "host/text/story/TextEditDelta.h"

namespace qhost::text::table {

namespace {

// The rows in which a merged cell anchored left of column `at` reaches
// across it: the new columns hold no cells there. A row meets one such cell
// at most, so marking them costs the rows.
std::vector<bool> RowsCrossedAt(const ITableModel& t, int32 at) {
    std::vector<bool> crossed(static_cast<size_t>(t.GetTotalRows()), false);
    for (const auto& [anchor, cell] : t.Cells())
        if (anchor.col < at && anchor.col + cell.span.cols > at)
            for (int32 r = anchor.row; r < anchor.row + cell.span.rows; ++r)
                crossed[static_cast<size_t>(r)] = true;
    return crossed;
}

// The cells' local formatting and content kinds, those right of `at` moved
// `by` columns and those anchored in [at, at - by) (when `by` is negative) gone.
void ShiftCellState(TableParts& p, int32 at, int32 by) {
    const auto shifted = [&](GridAddress a, bool& lost) {
        lost = by < 0 && a.col >= at && a.col < at - by;
        if (a.col >= at) a.col += by;
        return a;
    };
    bool lost = false;
    std::map<GridAddress, AttributeValues> overrides;
    for (const auto& [a, values] : p.overrides->AllCellOverrides())
        if (const GridAddress now = shifted(a, lost); !lost) overrides.emplace(now, values);
    std::set<GridAddress> graphic;
    for (const GridAddress& a : p.settings->GraphicCells())
        if (const GridAddress now = shifted(a, lost); !lost) graphic.insert(now);
    p.overrides->ReplaceCellOverrides(std::move(overrides));
    p.settings->ReplaceGraphicCells(std::move(graphic));
}

} // namespace

InsertedColumnsDelta::InsertedColumnsDelta(const TableParts& p, int32 at, int32 count, PMReal width)
    : table_(::GetUID(p.table.get())), at_(at), count_(count), width_(width) {
    covered_ = {table_, ::GetUID(p.model)};
    const std::vector<UID> strands = AttributeStrands(*p.model);
    covered_.insert(covered_.end(), strands.begin(), strands.end());
}

void InsertedColumnsDelta::Insert(TableParts& p) const {
    TextModelImpl& m = *p.model;
    const ITableModel& t = *p.table;
    const int32 rows = t.GetTotalRows();
    const std::vector<bool> crossed = RowsCrossedAt(t, at_);
    // The grid: each row's cells left of the insertion (those across it
    // grown), its new cells, then its cells right of it moved over.
    std::vector<TableCells::value_type> cells;
    cells.reserve(t.Cells().size() + static_cast<size_t>(rows) * static_cast<size_t>(count_));
    auto next = t.Cells().begin();
    for (int32 r = 0; r < rows; ++r) {
        for (; next != t.Cells().end() && next->first.row == r && next->first.col < at_; ++next) {
            CellData c = next->second;
            if (next->first.col + c.span.cols > at_) c.span.cols += count_;
            cells.emplace_back(next->first, c);
        }
        if (!crossed[static_cast<size_t>(r)])
            for (int32 c = at_; c < at_ + count_; ++c)
                cells.emplace_back(GridAddress{r, c}, CellData{});
        for (; next != t.Cells().end() && next->first.row == r; ++next)
            cells.emplace_back(GridAddress{r, next->first.col + count_}, next->second);
    }
    // The threads: those right of the insertion relabelled, then the new
    // cells' threads, an empty paragraph each, put in together where they
    // stand in row-major order, so that the text after them moves once.
    const UID table = table_;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    const int32 at = at_, count = count_;
    m.RawRelabelThreads(tt.first, tt.first + tt.cells, [at, count](GridAddress a) {
        if (a.col >= at) a.col += count;
        return a;
    });
    std::vector<TextModelImpl::ThreadPiece> pieces;
    std::vector<std::u16string> texts;
    int32 thread = tt.first, added = 0;
    for (int32 r = 0; r < rows; ++r) {
        while (thread < tt.first + tt.cells && m.GetThread(thread).cell < GridAddress{r, at_})
            ++thread;
        if (crossed[static_cast<size_t>(r)]) continue;
        const int32 position = thread + added;
        if (pieces.empty() ||
            pieces.back().position + static_cast<int32>(pieces.back().threads.size()) != position) {
            pieces.push_back({position, {}, {}});
            texts.emplace_back();
        }
        for (int32 c = at_; c < at_ + count_; ++c)
            pieces.back().threads.push_back(TextThread{TextThread::kCell, table, {r, c}, 0, 1});
        texts.back().append(static_cast<size_t>(count_), u'\r');
        added += count_;
    }
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k].text = WideString(std::move(texts[k]));
    m.RawPutThreadRuns(pieces, true);
    K2Vector<PMReal> widths = t.ColWidths();
    widths.insert(widths.begin() + at_, static_cast<size_t>(count_), width_);
    ShiftCellState(p, at_, count_);
    p.table->SetGrid(t.RowHeights(), std::move(widths), TableCells(std::move(cells)));
    DamageLayout(p);
}

void InsertedColumnsDelta::TakeOut(TableParts& p) const {
    TextModelImpl& m = *p.model;
    const ITableModel& t = *p.table;
    const int32 end = at_ + count_;
    // The new cells go with their threads and end marks; merged cells
    // across them shrink back, the cells right of them move back.
    std::vector<TableCells::value_type> cells;
    cells.reserve(t.Cells().size());
    for (const auto& [anchor, cell] : t.Cells()) {
        if (anchor.col >= at_ && anchor.col < end) continue;
        CellData c = cell;
        GridAddress a = anchor;
        if (a.col < at_ && a.col + c.span.cols > at_) c.span.cols -= count_;
        if (a.col >= end) a.col -= count_;
        cells.emplace_back(a, c);
    }
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    std::vector<std::pair<int32, int32>> lost; // runs of thread positions
    int32 kept = tt.cells;
    for (int32 thread = tt.first; thread < tt.first + tt.cells; ++thread) {
        const int32 col = m.GetThread(thread).cell.col;
        if (col < at_ || col >= end) continue;
        --kept;
        if (!lost.empty() && lost.back().second == thread)
            ++lost.back().second;
        else
            lost.emplace_back(thread, thread + 1);
    }
    if (!lost.empty()) DeleteThreadRuns(m, tt, lost);
    const int32 count = count_;
    m.RawRelabelThreads(tt.first, tt.first + kept, [end, count](GridAddress a) {
        if (a.col >= end) a.col -= count;
        return a;
    });
    K2Vector<PMReal> widths = t.ColWidths();
    widths.erase(widths.begin() + at_, widths.begin() + end);
    ShiftCellState(p, at_, -count_);
    p.table->SetGrid(t.RowHeights(), std::move(widths), TableCells(std::move(cells)));
    DamageLayout(p);
}

void InsertedColumnsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) TakeOut(p);
}

void InsertedColumnsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Insert(p);
}

} // namespace qhost::text::table
