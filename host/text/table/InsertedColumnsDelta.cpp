/*
 * Adds or removes whole table columns in place and keeps enough to reverse the change. An edit
 * touches parallel stores: the cell grid, the story's cell threads, and the per-cell overrides and
 * graphic cells keyed by address, so each must be moved by the same column arithmetic. Insertion
 * needs just position, count and width, since its undo recomputes what to take out. Deletion loses
 * content, so its first run copies the grid, cell state, threads and attribute runs that its undo
 * writes back. Undo and redo look the table up again by UID and do nothing when it yields no
 * model.
 */
#include "host/text/table/InsertedColumnsDelta.h"

#include "host/text/story/TextEditDelta.h"

#include <algorithm>

namespace qhost::text::table {

namespace {

// The rows in which a merged cell anchored left of column `at` reaches
// across it: the new columns hold no cells there. A row meets one such cell
// at most, so marking them costs the rows.
std::vector<bool> RowsCrossedAt(const ITableModel& t, int32 at) {
    // Indexed by row. A cell that ends exactly at `at` does not count: with `at` 2, a cell at
    // column 1 spanning 3 crosses, one at column 0 spanning 2 does not. A cell merged over several
    // rows marks all of them, though it has a single anchor.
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
    // `by` is negative on removal, so `at - by` is the first column past the gap. With `at` 2 and
    // `by` -3, columns 2 to 4 are lost and column 5 becomes 2. Dropping the lost addresses keeps
    // the moved ones from colliding with them in the new map and set.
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
    // Read from the grid before anything changes; the threads and the new cells below must both
    // follow this one answer, or cells and threads would no longer match one for one.
    const std::vector<bool> crossed = RowsCrossedAt(*p.table, at_);
    // The threads go in first: what it takes to put them in is gone before
    // the new grid is built.
    InsertThreads(p, crossed);
    const ITableModel& t = *p.table;
    const int32 rows = t.GetTotalRows();
    // The grid: each row's cells left of the insertion (those across it
    // grown), its new cells, then its cells right of it moved over.
    std::vector<TableCells::value_type> cells;
    // An upper bound: crossed rows get no new cells.
    cells.reserve(t.Cells().size() + static_cast<size_t>(rows) * static_cast<size_t>(count_));
    auto next = t.Cells().begin();
    for (int32 r = 0; r < rows; ++r) {
        // `next` runs through the row-major cells once. The two inner loops together use up row r,
        // so it stands at the following row's first cell when r advances, and `cells` comes out in
        // row-major order too.
        for (; next != t.Cells().end() && next->first.row == r && next->first.col < at_; ++next) {
            CellData c = next->second;
            // With `at_` 2 and `count_` 3, a cell at column 1 spanning 2 now spans 5. It grows
            // once, at its anchor, however many rows it covers.
            if (next->first.col + c.span.cols > at_) c.span.cols += count_;
            cells.emplace_back(next->first, c);
        }
        if (!crossed[static_cast<size_t>(r)])
            for (int32 c = at_; c < at_ + count_; ++c)
                cells.emplace_back(GridAddress{r, c}, CellData{});
        for (; next != t.Cells().end() && next->first.row == r; ++next)
            cells.emplace_back(GridAddress{r, next->first.col + count_}, next->second);
    }
    K2Vector<PMReal> widths = t.ColWidths();
    widths.insert(widths.begin() + at_, static_cast<size_t>(count_), width_);
    ShiftCellState(p, at_, count_);
    p.table->SetGrid(t.RowHeights(), std::move(widths), TableCells(std::move(cells)));
    DamageLayout(p);
}

void InsertedColumnsDelta::InsertThreads(TableParts& p, const std::vector<bool>& crossed) const {
    // Those right of the insertion relabelled, then the new cells' threads,
    // an empty paragraph each, put in together where they stand in
    // row-major order, so that the text after them moves once.
    TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    const int32 at = at_, count = count_;
    // Must come before the new threads go in: their columns start at `at_`, so a later relabelling
    // would push them to the right as well.
    m.RawRelabelThreads(tt.first, tt.first + tt.cells, [at, count](GridAddress a) {
        if (a.col >= at) a.col += count;
        return a;
    });
    // A piece a row, each sized once: a long table has as many.
    const auto pieceRows = static_cast<size_t>(std::count(crossed.begin(), crossed.end(), false));
    std::vector<TextModelImpl::ThreadPiece> pieces;
    pieces.reserve(pieceRows);
    std::vector<std::u16string> texts;
    texts.reserve(pieceRows);
    // `thread` counts in the numbering before the insertion and `added` is the number of new
    // threads placed so far; their sum is the position in the final numbering. Take two rows of
    // three cells, two columns going in at 1, first thread 1: row 0 gets position 2, row 1 gets 5
    // + 2 = 7.
    int32 thread = tt.first, added = 0;
    for (int32 r = 0; r < static_cast<int32>(crossed.size()); ++r) {
        while (thread < tt.first + tt.cells && m.GetThread(thread).cell < GridAddress{r, at_})
            ++thread;
        if (crossed[static_cast<size_t>(r)]) continue;
        const int32 position = thread + added;
        // New cells of successive rows join one piece when no existing thread stands between them,
        // as when the later row has no cells of its own because merged cells from above cover it.
        if (pieces.empty() ||
            pieces.back().position + static_cast<int32>(pieces.back().threads.size()) != position) {
            pieces.push_back({position, {}, {}});
            pieces.back().threads.reserve(static_cast<size_t>(count_));
            texts.emplace_back();
        }
        for (int32 c = at_; c < at_ + count_; ++c)
            pieces.back().threads.push_back(TextThread{TextThread::kCell, table_, {r, c}, 0, 1});
        texts.back().append(static_cast<size_t>(count_), u'\r');
        added += count_;
    }
    // `texts` and `pieces` grow in step, so index k pairs them. The text is converted once the
    // piece is complete.
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k].text = WideString(std::move(texts[k]));
    m.RawPutThreadRuns(pieces, true);
}

// Relies on the table standing as Insert left it: a cell that crosses `at_` then covers all the
// new columns, so taking off the full `count_` restores its span.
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
    // Half-open and merged when adjacent. Two rows of five cells, first thread 1, with columns 1
    // and 2 going, give [2, 4) and [7, 9), and `kept` falls from 10 to 6.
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
    // Empty when merged cells crossed all the rows, since Insert then made no cells.
    if (!lost.empty()) DeleteThreadRuns(m, tt, lost);
    const int32 count = count_;
    // Runs after the deletion, so the range covers just the `kept` threads that remain.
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

DeletedColumnsDelta::DeletedColumnsDelta(const TableParts& p, int32 at, int32 count)
    : table_(::GetUID(p.table.get())), strands_(AttributeStrands(*p.model)), at_(at),
      count_(count) {
    covered_ = {table_, ::GetUID(p.model)};
    covered_.insert(covered_.end(), strands_.begin(), strands_.end());
}

bool DeletedColumnsDelta::HoldAllTheyChange(const TableParts& p, int32 at, int32 count) {
    const TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    // These two tests reach wider than the columns: a note anywhere in the table or a ruby strand
    // anywhere in the story refuses the edit.
    if (tt.notes > 0 || m.GetStrandUID(kRubyStrandBoss).IsValid()) return false;
    const auto& units = m.GetText().Units();
    for (int32 t = tt.first; t < tt.first + tt.cells; ++t) {
        const TextThread thread = m.GetThread(t);
        // Cells are picked by anchor, so a merged cell that would keep its text is searched for
        // anchored items as well.
        if (thread.cell.col < at || thread.cell.col >= at + count) continue;
        const auto from = units.begin() + thread.start;
        if (std::any_of(from, from + thread.span, [](char16_t u) { return IsAnchorChar(u); }))
            return false;
    }
    return true;
}

// With `at_` 2 and `count_` 3, column 1 stays, column 6 becomes 3, a cell at 3 spanning 4 reaches
// past column 5 and moves to 2, and one at 3 spanning 2 goes.
std::optional<GridAddress> DeletedColumnsDelta::After(GridAddress a, GridSpan span) const {
    const int32 end = at_ + count_;
    if (a.col < at_) return a;
    if (a.col >= end) return GridAddress{a.row, a.col - count_};
    if (a.col + span.cols > end) return GridAddress{a.row, at_};
    return std::nullopt;
}

// For addresses that come without a span, such as thread labels and override keys. It depends on
// `moved_`, so Take must have run; otherwise a surviving merged cell would look like a deleted
// one. One entry a row is enough, as a single cell at most can cross the right edge there.
std::optional<GridAddress> DeletedColumnsDelta::After(GridAddress a) const {
    const auto moved = moved_.find(a.row);
    if (moved != moved_.end() && moved->second == a.col) return GridAddress{a.row, at_};
    return After(a, GridSpan{1, 1});
}

// Changes nothing in the table, and has to run before the deletion starts, while cell k still
// matches thread `tt.first + k`.
void DeletedColumnsDelta::Take(const TableParts& p) {
    const TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    widths_ = p.table->ColWidths();
    cells_.assign(p.table->Cells().begin(), p.table->Cells().end());
    overrides_ = p.overrides->AllCellOverrides();
    graphic_ = p.settings->GraphicCells();
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    // The threads stand as the cells do, one for each, in row-major order.
    int32 removed = 0;
    for (size_t k = 0; k < cells_.size(); ++k) {
        const auto& [anchor, cell] = cells_[k];
        if (anchor.col < at_ || anchor.col >= at_ + count_) continue;
        // Anchored in the columns yet given a new place: the cell reaches past them, so its thread
        // and text stay and just its old column is noted.
        if (After(anchor, cell.span)) {
            moved_[anchor.row] = anchor.col;
            continue;
        }
        const int32 thread = tt.first + static_cast<int32>(k);
        const TextThread t = m.GetThread(thread);
        // Positions are in the numbering before the deletion. That serves both ways: Delete uses
        // them as the ranges to remove, Undo as the places where the threads stand again.
        if (pieces_.empty() ||
            pieces_.back().position + static_cast<int32>(pieces_.back().threads.size()) != thread)
            pieces_.push_back({thread, {}, {}});
        pieces_.back().threads.push_back(t);
        removed += t.span;
    }
    for (TextModelImpl::ThreadPiece& piece : pieces_) {
        // A piece holds consecutive threads, so one copy from its first start to its last end
        // takes exactly their text.
        const TextThread& first = piece.threads.front();
        const TextThread& last = piece.threads.back();
        piece.text = m.CopyText(first.start, last.start + last.span - first.start);
    }
    const TextThread first = m.GetThread(tt.first);
    const TextThread last = m.GetThread(tt.first + tt.cells - 1);
    runs_ = CopyStrandRuns(db, strands_, first.start, last.start + last.span);
    // In text units: if the cells held 40 and the lost ones 12, this is 28. Undo passes it as the
    // length when it splices the old runs back.
    lengthAfter_ = last.start + last.span - first.start - removed;
}

void DeletedColumnsDelta::Delete(TableParts& p) {
    // Redo starts from the state Undo restored, so the first record still fits; taking it again
    // would append the same pieces twice.
    if (!taken_) {
        Take(p);
        taken_ = true;
    }
    TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    std::vector<TableCells::value_type> cells;
    cells.reserve(p.table->Cells().size());
    for (const auto& [anchor, cell] : p.table->Cells()) {
        const std::optional<GridAddress> now = After(anchor, cell.span);
        if (!now) continue;
        CellData c = cell;
        // The overlap of the cell with the deleted columns. With `at_` 2 and `count_` 3, a cell at
        // 1 spanning 3 overlaps by 2 and keeps 1. For a cell wholly outside the difference is zero
        // or negative, hence the clamp.
        const int32 lo = std::max(anchor.col, at_);
        const int32 hi = std::min(anchor.col + c.span.cols, at_ + count_);
        c.span.cols -= std::max(0, hi - lo);
        cells.emplace_back(*now, c);
    }
    std::vector<std::pair<int32, int32>> lost;
    for (const auto& piece : pieces_)
        lost.emplace_back(piece.position,
                          piece.position + static_cast<int32>(piece.threads.size()));
    if (!lost.empty()) DeleteThreadRuns(m, tt, lost);
    // One thread remains for each kept cell, so `cells.size()` bounds the range, and After has a
    // value for each of them because those without one were just deleted.
    m.RawRelabelThreads(tt.first, tt.first + static_cast<int32>(cells.size()),
                        [this](GridAddress a) { return *After(a); });
    std::map<GridAddress, AttributeValues> overrides;
    for (const auto& [a, values] : p.overrides->AllCellOverrides())
        if (const auto now = After(a)) overrides.emplace(*now, values);
    std::set<CellAddress> graphic;
    for (const CellAddress& a : p.settings->GraphicCells())
        if (const auto now = After(a)) graphic.insert(*now);
    K2Vector<PMReal> widths = p.table->ColWidths();
    widths.erase(widths.begin() + at_, widths.begin() + at_ + count_);
    p.overrides->ReplaceCellOverrides(std::move(overrides));
    p.settings->ReplaceGraphicCells(std::move(graphic));
    p.table->SetGrid(p.table->RowHeights(), std::move(widths), TableCells(std::move(cells)));
    DamageLayout(p);
}

void DeletedColumnsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (!p.model) return;
    TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    // Restored text goes in at or after this point, so the start stays valid through the steps
    // below.
    const int32 start = m.GetThread(tt.first).start;
    // Done before the pieces return, as their threads already carry the old addresses. A moved
    // merged cell is tested first: with `at_` 2, `count_` 3 and an old anchor at 3, it goes back
    // to 3, where the plain shift would give 5.
    m.RawRelabelThreads(tt.first, tt.first + tt.cells, [this](GridAddress a) {
        const auto moved = moved_.find(a.row);
        if (a.col == at_ && moved != moved_.end()) return GridAddress{a.row, moved->second};
        if (a.col >= at_) a.col += count_;
        return a;
    });
    m.RawPutThreadRuns(pieces_);
    SpliceStrandRuns(db, runs_, start, lengthAfter_);
    // The record is copied out, not moved, so that undo can run again after a redo. Row heights
    // come from the table because a column edit leaves them alone.
    p.table->SetGrid(p.table->RowHeights(), widths_, TableCells(cells_));
    p.overrides->ReplaceCellOverrides(overrides_);
    p.settings->ReplaceGraphicCells(graphic_);
    DamageLayout(p);
}

void DeletedColumnsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Delete(p);
}

} // namespace qhost::text::table
