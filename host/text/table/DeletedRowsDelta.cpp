/*
 * Removes and inserts table rows together with their cell threads, text, attribute runs, settings
 * and local formatting, and reverses either. One record handles a single stretch of rows, another
 * the insertion of empty rows, and a third several separate stretches in one pass. The deleting
 * records keep what goes the first time Delete runs and use it for later undos; Redo calls Delete
 * again without keeping anything anew. Thread positions are worked out before the raw edits, which
 * shift them, and the model, grid, settings and overrides must change together to stay in step.
 */
#include "host/text/table/DeletedRowsDelta.h"

#include "host/object/IDataBase.h"
#include "host/text/story/TextEditDelta.h"

#include <algorithm>
#include <set>

namespace qhost::text::table {

// Keeps the offset at which each run starts, so that a cut can be found by binary search. Runs of
// length 3, 2 and 4 give starts 0, 3 and 5.
RunsOverCells::RunsOverCells(std::vector<RunList::Run> runs) : runs_(std::move(runs)) {
    int32 at = 0;
    starts_.reserve(runs_.size());
    for (const auto& run : runs_) {
        starts_.push_back(at);
        at += run.length;
    }
}

// Starts at the last run that begins at or before `start` and clips each run to the range. With
// starts 0, 3 and 5, the range 4 to 7 begins in the second run and yields 1 unit of it, then 2 of
// the third. With no runs the index wraps to the largest size_t and the loop does not run.
void RunsOverCells::AppendCut(int32 start, int32 end, std::vector<RunList::Run>& out) const {
    auto i = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), start) -
                                 starts_.begin() - 1);
    for (; i < runs_.size() && starts_[i] < end; ++i) {
        const int32 from = std::max(start, starts_[i]);
        const int32 to = std::min(end, starts_[i] + runs_[i].length);
        RunList::Append(out, to - from, runs_[i].value);
    }
}

// Tells whether the range holds a value other than default attributes; an empty range gives false.
bool RunsOverCells::AnyValue(int32 start, int32 end) const {
    std::vector<RunList::Run> cut;
    AppendCut(start, end, cut);
    return std::any_of(cut.begin(), cut.end(),
                       [](const RunList::Run& r) { return !(r.value == TextAttributes{}); });
}

// Binary search for the first cell thread anchored at or below `row`; it relies on the cell
// threads standing in row order. If four threads from position 10 have rows 0, 0, 1 and 3, row 2
// gives 13. A row past the last anchor gives the position just after the table's cells, so two
// calls bound a stretch that may be empty.
int32 ThreadOfRow(const TextModelImpl& m, const TextModelImpl::TableThreads& tt, int32 row) {
    int32 lo = tt.first, hi = tt.first + tt.cells;
    while (lo < hi) {
        const int32 mid = lo + (hi - lo) / 2;
        if (m.GetThread(mid).cell.row < row)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

DeletedRowsDelta::DeletedRowsDelta(const TableParts& p, int32 at, int32 count)
    : table_(::GetUID(p.table.get())), story_(::GetUID(p.model)),
      strands_(AttributeStrands(*p.model)), at_(at), count_(count) {}

// Serves both the first deletion and each redo. What is kept must be read before the raw edits
// below, which take it out of the table.
void DeletedRowsDelta::Delete(TableParts& p) {
    TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    const int32 total = p.table->GetTotalRows();
    const int32 end = at_ + count_;
    const int32 first = m.ThreadPositionForAnchor(p.anchor);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(first);
    // The rows' cells stand together in row-major order.
    const int32 lo = ThreadOfRow(m, tt, at_), hi = ThreadOfRow(m, tt, end);
    const bool keep = !taken_; // the first time: keep what goes
    if (keep) {
        taken_ = true;
        header_ = p.table->GetHeaderRowCount();
        footer_ = p.table->GetFooterRowCount();
        firstThread_ = lo;
        for (int32 t = lo; t < hi; ++t)
            threads_.push_back(m.GetThread(t));
        // Rows wholly covered by merged cells from above have no threads of their own; the text
        // and runs then stay empty.
        if (lo < hi) {
            const int32 start = m.GetThread(lo).start;
            const TextThread last = m.GetThread(hi - 1);
            text_ = m.CopyText(start, last.start + last.span - start);
            runs_ = CopyStrandRuns(db, strands_, start, last.start + last.span);
        }
        settings_ = p.settings->TakeRows(at_, count_);
        overrides_ = p.overrides->OverridesInRows(at_, count_);
    }
    // The third argument counts the table's cell threads after the deleted ones, whose row numbers
    // drop by count_.
    m.RawDeleteThreads(lo, hi, tt.first + tt.cells - hi, -count_);
    // The overlap of the deleted rows with header and footer, from the row count before deletion.
    // With a header of 2, deleting rows 1 to 3 loses min(4, 2) - 1 = 1 header row. With 10 rows
    // and a footer of 2, deleting rows 7 and 8 loses 9 - max(7, 8) = 1 footer row.
    const int32 lostHeader = std::max(0, std::min(end, header_) - at_);
    const int32 lostFooter = std::max(0, end - std::max(at_, total - footer_));
    if (lostHeader || lostFooter)
        p.table->SetHeaderFooter(header_ - lostHeader, footer_ - lostFooter);
    GridRows grid = p.table->DeleteGridRows(at_, count_);
    if (keep) grid_ = std::move(grid);
    p.settings->RowsDeleted(at_, count_, true);
    p.overrides->LinesDeleted(true, at_, count_);
    DamageLayout(p);
}

void DeletedRowsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (!p.model) return;
    TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    m.RawInsertThreads(firstThread_, threads_, text_, tt.first + tt.cells - firstThread_, count_);
    // The start recorded with the first thread holds again, because undo meets the story as the
    // deletion left it. The text is back by now, and its runs go over the same length.
    if (!threads_.empty()) SpliceStrandRuns(db, runs_, threads_.front().start, text_.Length());
    p.table->RestoreGridRows(grid_);
    p.table->SetHeaderFooter(header_, footer_);
    p.settings->PutRowsBack(at_, count_, settings_);
    p.overrides->RowsPutBack(at_, count_, overrides_);
    DamageLayout(p);
}

void DeletedRowsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Delete(p);
}

std::vector<UID> DeletedRowsDelta::Covered() const {
    std::vector<UID> uids{table_, story_};
    uids.insert(uids.end(), strands_.begin(), strands_.end());
    return uids;
}

// The temporary deletion record is built just for its list of objects: its constructor reads no
// rows, so it does not matter that the new rows do not exist yet.
InsertedRowsDelta::InsertedRowsDelta(const TableParts& p, int32 at, int32 count, PMReal height)
    : table_(::GetUID(p.table.get())), at_(at), count_(count), height_(height) {
    covered_ = DeletedRowsDelta(p, at, count).Covered();
}

// Builds the rows from their place, count and height alone, since new rows are empty. Redo can
// therefore run it again with nothing stored.
void InsertedRowsDelta::Insert(TableParts& p) const {
    TextModelImpl& m = *p.model;
    const int32 total = p.table->GetTotalRows(), cols = p.table->GetTotalCols();
    const int32 header = p.table->GetHeaderRowCount(), footer = p.table->GetFooterRowCount();
    // Rows put inside the header or footer join it.
    if (at_ < header)
        p.table->SetHeaderFooter(header + count_, footer);
    else if (footer > 0 && at_ > total - footer)
        p.table->SetHeaderFooter(header, footer + count_);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    const int32 lo = ThreadOfRow(m, tt, at_);
    GridRows rows;
    rows.at = at_;
    rows.count = count_;
    // Merged cells from above that reach across the rows' place grow over
    // them, and the new rows hold no cells where they stand.
    std::vector<bool> covered(static_cast<size_t>(cols), false);
    const auto& cells = p.table->Cells();
    // Walks back from the first cell anchored at or below the place, so it meets just the cells
    // above, nearest first.
    for (auto it = cells.lower_bound({at_, 0}); it != cells.begin();) {
        --it;
        const auto& [anchor, cell] = *it;
        // A cell anchored in row 2 with 3 rows reaches past place 4 and grows; with 2 rows it ends
        // exactly there and stays as it is.
        if (anchor.row + cell.span.rows > at_) {
            rows.spans.emplace_back(anchor, cell.span.rows + count_);
            for (int32 c = anchor.col; c < anchor.col + cell.span.cols && c < cols; ++c)
                covered[static_cast<size_t>(c)] = true;
        }
        // No span is taller than the tallest, and cells further back are anchored no lower, so
        // none of them can reach the place either.
        if (anchor.row + p.table->GetTallestSpan() <= at_) break;
    }
    std::vector<TextThread> threads;
    for (int32 r = at_; r < at_ + count_; ++r) {
        rows.heights.push_back(height_);
        for (int32 c = 0; c < cols; ++c) {
            if (covered[static_cast<size_t>(c)]) continue;
            rows.cells.emplace_back(GridAddress{r, c}, CellData{});
            // Each new cell's thread is one character long, its paragraph end, which is why the
            // text inserted below has as many returns as there are threads.
            threads.push_back(TextThread{TextThread::kCell, table_, {r, c}, 0, 1});
        }
    }
    m.RawInsertThreads(lo, threads, WideString(std::u16string(threads.size(), u'\r')),
                       tt.first + tt.cells - lo, count_);
    p.table->RestoreGridRows(std::move(rows));
    p.settings->RowsInserted(at_, count_, true);
    p.overrides->RowsPutBack(at_, count_, {});
    DamageLayout(p);
}

void InsertedRowsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    // A throwaway record does the deletion. What it keeps is dropped with it, because Redo builds
    // the empty rows afresh.
    if (p.model) DeletedRowsDelta(p, at_, count_).Delete(p);
}

void InsertedRowsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Insert(p);
}

} // namespace qhost::text::table

namespace qhost::text::table {

// The runs must be in ascending order without overlap. before_ holds the rows deleted ahead of
// each run, and startsAfter_ the place where each run stood, in the numbering after deletion. Runs
// of 2 rows at 2 and 1 row at 6 give before_ 0, 2, 3 and startsAfter_ 2, 4.
DeletedRowRuns::DeletedRowRuns(std::vector<RowRange> runs) : runs_(std::move(runs)) {
    before_.push_back(0);
    for (const RowRange& r : runs_) {
        startsAfter_.push_back(r.start - before_.back());
        before_.push_back(before_.back() + r.count);
    }
}

int32 DeletedRowRuns::Before(int32 row) const {
    // The runs that start before the row: all but the last lie wholly before it.
    const auto k = static_cast<size_t>(
        std::lower_bound(runs_.begin(), runs_.end(), row,
                         [](const RowRange& r, int32 at) { return r.start < at; }) -
        runs_.begin());
    if (k == 0) return 0;
    const RowRange& last = runs_[k - 1];
    // Only the last run found can reach past the row, so it is clipped. With 2 rows at 2 and 1 at
    // 6, row 3 gives 0 + 3 - 2 = 1, and row 7 gives 2 + 7 - 6 = 3.
    return before_[k - 1] + std::min(row, last.End()) - last.start;
}

DeletedRowRunsDelta::DeletedRowRunsDelta(const TableParts& p, std::vector<RowRange> runs)
    : table_(::GetUID(p.table.get())), story_(::GetUID(p.model)),
      strands_(AttributeStrands(*p.model)), rows_(std::move(runs)) {}

// The stretch of story text that the table's cells fill, from the first cell thread to the end of
// the last. The table must have at least one cell.
DeletedRowRunsDelta::CellsText DeletedRowRunsDelta::TableText(const TableParts& p) const {
    const TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    const TextThread last = m.GetThread(tt.first + tt.cells - 1);
    return {tt.first, m.GetThread(tt.first).start, last.start + last.span};
}

// Keeps the grid, settings and overrides whole, as undo sets them back whole. Text and threads are
// kept just for the deleted rows, one piece for each run that has threads of its own.
void DeletedRowRunsDelta::Take(const TableParts& p, const CellsText& cells) {
    const TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(cells.firstThread);
    header_ = p.table->GetHeaderRowCount();
    footer_ = p.table->GetFooterRowCount();
    heights_ = p.table->RowHeights();
    cells_.assign(p.table->Cells().begin(), p.table->Cells().end());
    settings_ = p.settings->GetValues();
    overrides_ = p.overrides->AllCellOverrides();
    for (const RowRange& run : rows_.Runs()) {
        const int32 lo = ThreadOfRow(m, tt, run.start), hi = ThreadOfRow(m, tt, run.End());
        if (lo == hi) continue;
        TextModelImpl::ThreadPiece piece;
        piece.position = lo;
        for (int32 t = lo; t < hi; ++t)
            piece.threads.push_back(m.GetThread(t));
        const int32 start = piece.threads.front().start;
        const int32 end = piece.threads.back().start + piece.threads.back().span;
        piece.text = m.CopyText(start, end - start);
        // Cuts are offsets from the start of the table's text, as are the runs copied below, so
        // CutRuns can compare the two directly.
        cuts_.emplace_back(start - cells.start, end - cells.start);
        pieces_.push_back(std::move(piece));
    }
    int32 removed = 0;
    for (const auto& [from, to] : cuts_)
        removed += to - from;
    // The length the cells' text has once the cuts are out; Undo needs it to know how long a
    // stretch its full runs replace.
    lengthAfter_ = cells.end - cells.start - removed;
    runs_ = CopyStrandRuns(db, strands_, cells.start, cells.end);
}

// Returns the runs without the stretches in `cuts`, which must be in ascending order and apart.
// The cut index only moves forward, so runs and cuts are walked once together. Two runs of 5 with
// a cut from 1 to 3 leave 1 and 2 units of the first and all 5 of the second.
std::vector<RunList::Run> CutRuns(const std::vector<RunList::Run>& runs,
                                  const std::vector<std::pair<int32, int32>>& cuts) {
    std::vector<RunList::Run> kept;
    int32 at = 0;
    size_t cut = 0;
    for (const RunList::Run& run : runs) {
        const int32 end = at + run.length;
        int32 from = at;
        while (from < end) {
            while (cut < cuts.size() && cuts[cut].second <= from)
                ++cut;
            if (cut == cuts.size() || cuts[cut].first >= end) {
                RunList::Append(kept, end - from, run.value);
                break;
            }
            RunList::Append(kept, cuts[cut].first - from, run.value);
            // A cut that goes beyond this run is stopped at its end. The index stays on that cut,
            // so the next run meets it again.
            from = std::min(end, std::max(from, cuts[cut].second));
        }
        at = end;
    }
    return kept;
}

// Works out the new grid, settings and overrides as copies while the table still has its old rows,
// and only then changes the model and the table. The row counts and addresses read on the way are
// thus those before deletion.
void DeletedRowRunsDelta::Delete(TableParts& p) {
    TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    const CellsText cells = TableText(p);
    if (!taken_) {
        Take(p, cells);
        taken_ = true;
    }
    const int32 total = p.table->GetTotalRows();
    // The grid without the rows: cells above that reach across a run shrink.
    K2Vector<PMReal> heights;
    // Each pass over the rows has a Walk of its own and asks about them in ascending order.
    DeletedRowRuns::Walk rowWalk(rows_);
    for (int32 r = 0; r < total; ++r)
        if (!rowWalk.Deleted(r)) heights.push_back(p.table->GetRowHeight(r));
    std::vector<TableCells::value_type> kept;
    kept.reserve(p.table->Cells().size());
    DeletedRowRuns::Walk cellWalk(rows_);
    for (const auto& [anchor, cell] : p.table->Cells()) {
        if (cellWalk.Deleted(anchor.row)) continue;
        CellData c = cell;
        // A merged cell loses the deleted rows it reached over. Anchored in row 1 with 4 rows, it
        // keeps 2 when rows 2 and 3 go. Its anchor row stays, so the span cannot fall below 1.
        if (c.span.rows > 1) c.span.rows -= rows_.Within(anchor.row, anchor.row + c.span.rows);
        kept.emplace_back(GridAddress{cellWalk.After(anchor.row), anchor.col}, c);
    }
    const int32 lostHeader = rows_.Within(0, header_);
    const int32 lostFooter = rows_.Within(total - footer_, total);
    TableSettingsValues settings = p.settings->GetValues();
    {
        std::vector<int32> modes;
        K2Vector<PMReal> maxHeights;
        DeletedRowRuns::Walk modeWalk(rows_);
        // Modes and maximum heights are parallel lists with one entry per row; filtering them in
        // the same step keeps them matched.
        for (size_t r = 0; r < settings.rowModes.size(); ++r)
            if (!modeWalk.Deleted(static_cast<int32>(r))) {
                modes.push_back(settings.rowModes[r]);
                maxHeights.push_back(settings.maxRowHeights[r]);
            }
        std::set<CellAddress> graphic;
        DeletedRowRuns::Walk graphicWalk(rows_);
        // Renumbering keeps the order of the addresses, so each one belongs at the end of the new
        // set and the hint holds. The overrides below rely on the same.
        for (const CellAddress& a : settings.graphicCells)
            if (!graphicWalk.Deleted(a.row))
                graphic.insert(graphic.end(), {graphicWalk.After(a.row), a.col});
        settings.rowModes = std::move(modes);
        settings.maxRowHeights = std::move(maxHeights);
        settings.graphicCells = std::move(graphic);
    }
    std::map<GridAddress, AttributeValues> overrides;
    DeletedRowRuns::Walk overrideWalk(rows_);
    for (const auto& [a, values] : p.overrides->AllCellOverrides())
        if (!overrideWalk.Deleted(a.row))
            overrides.emplace_hint(overrides.end(), GridAddress{overrideWalk.After(a.row), a.col},
                                   values);

    // The threads and their text, in one pass; the cells after relabelled.
    std::vector<std::pair<int32, int32>> threadRuns;
    // The positions are those before any deletion, so the runs are handed over together; taken out
    // one by one, each would shift the next.
    for (const auto& piece : pieces_)
        threadRuns.emplace_back(piece.position,
                                piece.position + static_cast<int32>(piece.threads.size()));
    m.RawDeleteThreadRuns(threadRuns);
    // The threads left stand in row order: one walk relabels them (those
    // before the first run too, which the walk leaves as they are).
    const int32 cellsAfter = static_cast<int32>(kept.size());
    DeletedRowRuns::Walk threadWalk(rows_);
    // The cells that remain have one thread each, so the count of kept cells gives the end of the
    // range to relabel.
    m.RawRelabelThreads(cells.firstThread, cells.firstThread + cellsAfter, [&](GridAddress a) {
        return GridAddress{threadWalk.After(a.row), a.col};
    });
    // Replaces the runs over the whole of the cells' old text once per strand, however many row
    // runs were deleted.
    for (const StrandRuns& s : runs_)
        SpliceStrandRuns(db, s.strand, cells.start, cells.end - cells.start,
                         CutRuns(s.runs, cuts_));

    p.table->SetGrid(std::move(heights), p.table->ColWidths(), TableCells(std::move(kept)));
    if (lostHeader || lostFooter)
        p.table->SetHeaderFooter(header_ - lostHeader, footer_ - lostFooter);
    p.settings->SetValues(settings);
    p.overrides->ReplaceCellOverrides(std::move(overrides));
    DamageLayout(p);
}

// The steps of Delete in reverse, with whole copies set back in place of the grid, settings and
// overrides.
void DeletedRowRunsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (!p.model) return;
    TextModelImpl& m = *p.model;
    const CellsText cells = TableText(p);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(cells.firstThread);
    DeletedRowRuns::Walk threadWalk(rows_);
    // Relabelling must come before the deleted threads return: the range covers just the threads
    // left, which get their old row numbers back, while the returning ones carry theirs already.
    m.RawRelabelThreads(tt.first, tt.first + tt.cells, [&](GridAddress a) {
        return GridAddress{threadWalk.Restored(a.row), a.col};
    });
    // The pieces are not moved out, because Redo reads the thread positions from them again.
    m.RawPutThreadRuns(pieces_);
    SpliceStrandRuns(db, runs_, cells.start, lengthAfter_);
    // Column widths come from the table as it stands, since deleting rows passes them through
    // unchanged.
    p.table->SetGrid(heights_, p.table->ColWidths(), TableCells(cells_));
    p.table->SetHeaderFooter(header_, footer_);
    p.settings->SetValues(settings_);
    p.overrides->ReplaceCellOverrides(overrides_);
    DamageLayout(p);
}

void DeletedRowRunsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    // The record was taken at the first deletion, so Delete skips Take here and reuses the same
    // pieces and cuts.
    if (p.model) Delete(p);
}

// Names the objects this record changes: the table, the story and its attribute strands.
std::vector<UID> DeletedRowRunsDelta::Covered() const {
    std::vector<UID> uids{table_, story_};
    uids.insert(uids.end(), strands_.begin(), strands_.end());
    return uids;
}

} // namespace qhost::text::table
