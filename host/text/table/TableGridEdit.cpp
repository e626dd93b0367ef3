#include "host/text/table/TableGridEdit.h"

#include "host/command/RecordedChange.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/CellRowsDelta.h"
#include "host/text/table/DeletedRowsDelta.h"
#include "host/text/table/InsertedColumnsDelta.h"
#include "host/text/table/ReplacedRowsDelta.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace qhost::text::table {

TableParts Parts(const UIDRef& ref) {
    TableParts p;
    p.table = InterfacePtr<ITableModel>(ref, IID_ITABLEMODEL);
    if (!p.table) return p;
    p.overrides = InterfacePtr<ITableOverrides>(ref, IID_ITABLEOVERRIDES);
    p.settings = InterfacePtr<ITableSettings>(ref, IID_ITABLESETTINGS);
    p.model = GetTextModelImpl(ref.GetDataBase(), p.table->GetStoryUID());
    InterfacePtr<ITableAnchor> anchor(ref, IID_ITABLEANCHOR);
    p.anchor = anchor ? anchor->GetAnchorTextIndex() : -1;
    if (p.anchor < 0 || !p.overrides || !p.settings) p.model = nullptr;
    return p;
}

namespace {

// Where a note's reference stands in a table: its cell and its offset there.
struct NoteKey {
    GridAddress cell;
    int32 offset = 0;
    bool operator<(const NoteKey& o) const {
        return cell != o.cell ? cell < o.cell : offset < o.offset;
    }
};
// For each of a table's notes, in their order, where its reference stands
// after a change of the grid; none when it went with its cell.
using NoteFates = std::vector<std::optional<NoteKey>>;

// The thread positions of the table's cells and notes.
TextModelImpl::TableThreads ThreadsOf(const TableParts& p) {
    return p.model->TableThreadsAt(p.model->ThreadPositionForAnchor(p.anchor));
}

// The table's notes, in order, by where their references stand.
std::vector<NoteKey> CellNoteKeys(const TableParts& p) {
    const TextModelImpl& m = *p.model;
    std::vector<NoteKey> keys;
    const TextModelImpl::TableThreads tt = ThreadsOf(p);
    if (tt.notes == 0) return keys;
    for (int32 t = tt.first; t < tt.first + tt.cells; ++t) {
        const TextThread thread = m.GetThread(t);
        for (int32 i = thread.start; i < thread.start + thread.span; ++i)
            if (m.GetText().UnitAt(i) == kTextChar_FootnoteMarker)
                keys.push_back({thread.cell, i - thread.start});
    }
    return keys;
}

// Notes whose cells were kept keep their references where they were.
NoteFates FatesOfKeptCells(const std::vector<NoteKey>& keys,
                           const std::map<GridAddress, GridAddress>& retained) {
    std::map<GridAddress, GridAddress> now;
    for (const auto& [after, before] : retained)
        now[before] = after;
    NoteFates fates;
    for (const NoteKey& k : keys) {
        auto it = now.find(k.cell);
        fates.push_back(it == now.end() ? std::nullopt
                                        : std::optional<NoteKey>({it->second, k.offset}));
    }
    return fates;
}

// Puts the threads from `first` on in the order of their keys, moving each
// into place once (a selection sort: the moves, not the comparisons, cost).
template <class Key>
[[nodiscard]] ErrorCode SortThreads(TextModelImpl& m, int32 first, std::vector<Key>& order) {
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const auto next =
            std::min_element(order.begin() + static_cast<std::ptrdiff_t>(slot), order.end());
        const auto from = static_cast<size_t>(next - order.begin());
        if (from == slot) continue;
        if (ErrorCode e = MoveThreadRaw(m, first + static_cast<int32>(from),
                                        first + static_cast<int32>(slot));
            e != kSuccess)
            return e;
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(slot), next, next + 1);
    }
    return kSuccess;
}

// After the cells changed: the notes of lost references go, and the others
// stand in the order of their references again.
[[nodiscard]] ErrorCode ArrangeCellNotes(TextModelImpl& m, int32 anchor, const NoteFates& fates) {
    if (fates.empty()) return kSuccess;
    const int32 first = m.ThreadPositionForAnchor(anchor);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(first);
    if (tt.first != first || tt.notes != static_cast<int32>(fates.size())) return kFailure;
    const int32 notes = tt.first + tt.cells;
    std::vector<NoteKey> order; // of the notes still there, as they stand
    for (int32 k = static_cast<int32>(fates.size()) - 1; k >= 0; --k) {
        if (const auto& fate = fates[static_cast<size_t>(k)])
            order.insert(order.begin(), *fate);
        else
            m.RawDeleteThread(notes + k);
    }
    return SortThreads(m, notes, order);
}

// Relabelled cells may stand out of row order (a cell merged down across
// deleted rows moves up beside the cells of the row after them): the
// threads follow the grid's order again.
[[nodiscard]] ErrorCode SortCellThreads(TextModelImpl& m, int32 first) {
    const TextThread head = m.GetThread(first);
    int32 end = first;
    std::vector<GridAddress> order;
    while (end < m.GetThreadCount() && m.GetThread(end).kind == TextThread::kCell &&
           m.GetThread(end).owner == head.owner)
        order.push_back(m.GetThread(end++).cell);
    if (std::is_sorted(order.begin(), order.end())) return kSuccess;
    return SortThreads(m, first, order);
}

// The local formatting and content kinds follow the cells that were kept.
void CarryCellState(TableParts& p, const std::map<GridAddress, GridAddress>& retained,
                    const std::map<GridAddress, GridAddress>& inherits = {}) {
    std::map<GridAddress, AttributeValues> overrides;
    std::set<GridAddress> graphic;
    auto carry = [&](GridAddress now, GridAddress before) {
        if (p.overrides->HasCellOverrides(before))
            overrides[now] = p.overrides->GetCellOverrides(before);
        if (p.settings->IsGraphicCell(before)) graphic.insert(now);
    };
    for (const auto& [now, before] : retained)
        carry(now, before);
    for (const auto& [now, before] : inherits)
        carry(now, before);
    p.overrides->ReplaceCellOverrides(std::move(overrides));
    p.settings->ReplaceGraphicCells(std::move(graphic));
}

// Gives the table a new grid. `retained` maps each new anchor address that
// keeps an old cell's text to that old address; old cells not retained lose
// their threads, new cells get empty ones. Threads stay in row-major order.
// The notes referenced in the cells follow `fates` when given, else their cells.
[[nodiscard]] ErrorCode ApplyGrid(TableParts& p, K2Vector<PMReal> rows, K2Vector<PMReal> cols,
                                  std::map<GridAddress, CellData> cells,
                                  const std::map<GridAddress, GridAddress>& retained,
                                  const NoteFates* noteFates = nullptr,
                                  const std::map<GridAddress, GridAddress>& inherits = {}) {
    TextModelImpl& m = *p.model;
    const UID table = ::GetUID(p.table.get());
    const NoteFates fates = noteFates ? *noteFates : FatesOfKeptCells(CellNoteKeys(p), retained);
    std::map<GridAddress, GridAddress> newOf; // old anchor -> new anchor
    for (const auto& [now, before] : retained)
        newOf[before] = now;
    const TextModelImpl::TableThreads tt = ThreadsOf(p);
    // One walk over the table's cell threads relabels the kept ones; the
    // lost ones go with their text in one pass over the story, so that a
    // column of a long table moves the text after it once, not once a cell.
    std::vector<std::pair<int32, int32>> lost; // runs of thread positions
    for (int32 t = tt.first; t < tt.first + tt.cells; ++t) {
        const TextThread thread = m.GetThread(t);
        auto kept = newOf.find(thread.cell);
        if (kept == newOf.end()) {
            if (!lost.empty() && lost.back().second == t)
                ++lost.back().second;
            else
                lost.emplace_back(t, t + 1);
        } else if (kept->second != thread.cell) {
            m.RawSetThreadCell(t, kept->second);
        }
    }
    if (!lost.empty()) DeleteThreadRuns(m, tt, lost);
    if (ErrorCode e = SortCellThreads(m, tt.first); e != kSuccess) return e;
    // The new cells' threads, an empty paragraph each, go in together: one
    // at a time, each would move the text and threads after it.
    std::vector<TextModelImpl::ThreadPiece> pieces;
    std::vector<std::u16string> texts;
    int32 position = tt.first, added = 0;
    for (const auto& [anchor, cell] : cells) {
        const int32 now = position - added; // where the thread at `position` stands now
        const TextThread t = m.GetThread(now);
        if (!(now < m.GetThreadCount() && t.kind == TextThread::kCell && t.owner == table &&
              t.cell == anchor)) {
            if (pieces.empty() ||
                pieces.back().position + static_cast<int32>(pieces.back().threads.size()) !=
                    position) {
                pieces.push_back({position, {}, {}});
                texts.emplace_back();
            }
            pieces.back().threads.push_back(TextThread{TextThread::kCell, table, anchor, 0, 1});
            texts.back().push_back(u'\r');
            ++added;
        }
        ++position;
    }
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k].text = WideString(std::move(texts[k]));
    m.RawPutThreadRuns(pieces, true);
    CarryCellState(p, retained, inherits);
    p.table->SetGrid(std::move(rows), std::move(cols), std::move(cells));
    if (ErrorCode e = ArrangeCellNotes(m, p.anchor, fates); e != kSuccess) return e;
    DamageLayout(p);
    return kSuccess;
}

K2Vector<PMReal> RowHeights(const ITableModel& t) {
    K2Vector<PMReal> rows;
    for (int32 r = 0; r < t.GetTotalRows(); ++r)
        rows.push_back(t.GetRowHeight(r));
    return rows;
}

K2Vector<PMReal> ColWidths(const ITableModel& t) {
    K2Vector<PMReal> cols;
    for (int32 c = 0; c < t.GetTotalCols(); ++c)
        cols.push_back(t.GetColWidth(c));
    return cols;
}

// Deleting rows of a table whose cells reference no notes, when no cell of
// the rows reaches below them: the grid, the threads and the cells' state
// change in place, and the change records itself, so that one row costs what
// the row holds and the cells after it take to move, not a rebuilt or
// imaged table.
[[nodiscard]] ErrorCode DeleteRowsInPlace(TableParts& p, int32 at, int32 count) {
    auto delta = std::make_shared<DeletedRowsDelta>(p, at, count);
    RunRecordedChange(::GetDataBase(p.model), delta, [&] { delta->Delete(p); });
    return kSuccess;
}

// Deleting columns by giving the table a new grid, where what their cells
// hold does not live wholly in them.
[[nodiscard]] ErrorCode DeleteColumnsRebuilding(TableParts& p, int32 at, int32 count) {
    K2Vector<PMReal> cols = ColWidths(*p.table);
    cols.erase(cols.begin() + at, cols.begin() + at + count);
    std::map<GridAddress, CellData> cells;
    std::map<GridAddress, GridAddress> retained;
    for (const auto& [anchor, cell] : p.table->Cells()) {
        GridAddress a = anchor;
        CellData c = cell;
        const int32 lo = std::max(a.col, at), hi = std::min(a.col + c.span.cols, at + count);
        const int32 lost = std::max(0, hi - lo);
        if (lost == c.span.cols) continue; // the cell goes with its columns
        c.span.cols -= lost;
        if (a.col >= at) a.col = std::max(at, a.col - count);
        cells[a] = c;
        retained[a] = anchor;
    }
    return ApplyGrid(p, RowHeights(*p.table), std::move(cols), std::move(cells), retained);
}

} // namespace

void DeleteThreadRuns(TextModelImpl& m, const TextModelImpl::TableThreads& tt,
                      const std::vector<std::pair<int32, int32>>& lost) {
    IDataBase* db = ::GetDataBase(&m);
    const TextThread first = m.GetThread(tt.first);
    const TextThread last = m.GetThread(tt.first + tt.cells - 1);
    const int32 start = first.start, end = last.start + last.span;
    std::vector<std::pair<int32, int32>> cuts;
    cuts.reserve(lost.size());
    for (const auto& [from, to] : lost) {
        const TextThread a = m.GetThread(from), b = m.GetThread(to - 1);
        cuts.emplace_back(a.start - start, b.start + b.span - start);
    }
    const std::vector<StrandRuns> runs = CopyStrandRuns(db, AttributeStrands(m), start, end);
    m.RawDeleteThreadRuns(lost);
    for (const StrandRuns& s : runs)
        SpliceStrandRuns(db, s.strand, start, end - start, CutRuns(s.runs, cuts));
}

void DamageLayout(TableParts& p) {
    p.model->Damage(p.anchor, p.anchor + 1);
    const TextModelImpl::TableThreads tt = ThreadsOf(p);
    if (tt.first < 0) return;
    const int32 start = p.model->GetThread(tt.first).start;
    p.model->Damage(start, start + 1);
}

[[nodiscard]] ErrorCode InsertLines(TableParts& p, bool rowsAxis, int32 at, int32 count,
                                    PMReal size) {
    // Empty lines, put in place, recorded: merged cells across grow over them.
    if (rowsAxis) {
        auto rows = std::make_shared<InsertedRowsDelta>(p, at, count, size);
        RunRecordedChange(::GetDataBase(p.model), rows, [&] { rows->Insert(p); });
    } else {
        auto cols = std::make_shared<InsertedColumnsDelta>(p, at, count, size);
        RunRecordedChange(::GetDataBase(p.model), cols, [&] { cols->Insert(p); });
    }
    return kSuccess;
}

// Whether a cell anchored in the rows [at, at + count) reaches below them.
static bool MergedAcrossRowsEnd(const ITableModel& t, int32 at, int32 count) {
    for (auto it = t.Cells().lower_bound({at, 0});
         it != t.Cells().end() && it->first.row < at + count; ++it)
        if (it->first.row + it->second.span.rows > at + count) return true;
    return false;
}

[[nodiscard]] ErrorCode DeleteLines(TableParts& p, bool rowsAxis, int32 at, int32 count) {
    if (rowsAxis) {
        if (ThreadsOf(p).notes == 0 && !MergedAcrossRowsEnd(*p.table, at, count))
            return DeleteRowsInPlace(p, at, count);
        // Notes to keep in order, or merged cells that keep their text below.
        return DeleteRowsReplacing(p, {RowRange(at, count)});
    }
    if (DeletedColumnsDelta::HoldAllTheyChange(p, at, count)) {
        auto delta = std::make_shared<DeletedColumnsDelta>(p, at, count);
        RunRecordedChange(::GetDataBase(p.model), delta, [&] { delta->Delete(p); });
        return kSuccess;
    }
    // Notes to keep in order, ruby or anchored items: the grid is given anew,
    // the rows recorded as a change of their cells and of the notes
    // referenced in them.
    return EditCellRows(p, 0, p.table->GetTotalRows(),
                        [&] { return DeleteColumnsRebuilding(p, at, count); });
}

[[nodiscard]] ErrorCode DeleteRowRuns(TableParts& p, const std::vector<RowRange>& runs) {
    if (runs.size() == 1) return DeleteLines(p, true, runs.front().start, runs.front().count);
    bool inPlace = ThreadsOf(p).notes == 0;
    for (const RowRange& run : runs)
        inPlace = inPlace && !MergedAcrossRowsEnd(*p.table, run.start, run.count);
    if (inPlace) {
        auto delta = std::make_shared<DeletedRowRunsDelta>(p, runs);
        RunRecordedChange(::GetDataBase(p.model), delta, [&] { delta->Delete(p); });
        return kSuccess;
    }
    // Notes to keep in order, or cells that reach below a run.
    return DeleteRowsReplacing(p, runs);
}

[[nodiscard]] ErrorCode Merge(TableParts& p, const GridArea& area) {
    std::vector<GridAddress> inside;
    for (const auto& [anchor, c] : p.table->Cells())
        if (area.Contains(anchor)) inside.push_back(anchor);
    const std::vector<NoteKey> noteKeys = CellNoteKeys(p);
    const GridAddress target{area.top, area.left};
    const UID table = ::GetUID(p.table.get());
    TextModelImpl& m = *p.model;
    // The merged cells' texts join the first one's, each as paragraphs of
    // its own; their notes' references move with them.
    std::map<GridAddress, int32> joinedAt{{target, 0}};
    for (const GridAddress& a : inside) {
        if (a == target) continue;
        const int32 from = m.FindCellThread(table, a);
        const TextThread src = m.GetThread(from);
        if (src.span < 2) continue;
        const TextThread dst = m.GetThread(m.FindCellThread(table, target));
        const bool separate = dst.span >= 2;
        joinedAt[a] = dst.span - 1 + (separate ? 1 : 0);
        if (ErrorCode e =
                AppendCellText(m, src.start, src.span - 1, dst.start + dst.span - 1, separate);
            e != kSuccess)
            return e;
    }
    NoteFates fates;
    for (const NoteKey& k : noteKeys) {
        auto joined = joinedAt.find(k.cell);
        if (std::find(inside.begin(), inside.end(), k.cell) == inside.end())
            fates.push_back(k);
        else
            fates.push_back(NoteKey{target, joined->second + k.offset});
    }
    std::map<GridAddress, CellData> cells;
    std::map<GridAddress, GridAddress> retained;
    for (const auto& [anchor, c] : p.table->Cells())
        if (std::find(inside.begin(), inside.end(), anchor) == inside.end()) {
            cells[anchor] = c;
            retained[anchor] = anchor;
        }
    CellData merged = *p.table->GetCell(target);
    merged.span = {area.bottom - area.top, area.right - area.left};
    cells[target] = merged;
    retained[target] = target;
    return ApplyGrid(p, RowHeights(*p.table), ColWidths(*p.table), cells, retained, &fates);
}

[[nodiscard]] ErrorCode Unmerge(TableParts& p, GridAddress anchor) {
    return Unmerge(p, std::vector<GridAddress>{anchor});
}

[[nodiscard]] ErrorCode Unmerge(TableParts& p, const std::vector<GridAddress>& anchors) {
    std::map<GridAddress, CellData> cells = p.table->Cells();
    std::map<GridAddress, GridAddress> retained, inherits;
    for (const auto& [a, c] : cells)
        retained[a] = a;
    for (const GridAddress& anchor : anchors) {
        const CellData* cell = p.table->GetCell(anchor);
        if (!cell) return kInvalidParameterError;
        const GridSpan span = cell->span;
        // The cells that come out of the merged one take its style and formatting.
        for (int32 r = anchor.row; r < anchor.row + span.rows; ++r)
            for (int32 c = anchor.col; c < anchor.col + span.cols; ++c) {
                cells[{r, c}] = CellData{{1, 1}, cell->cellStyle};
                if (GridAddress{r, c} != anchor) inherits[{r, c}] = anchor;
            }
    }
    // The grid is rebuilt once, however many cells come apart.
    return ApplyGrid(p, RowHeights(*p.table), ColWidths(*p.table), cells, retained, nullptr,
                     inherits);
}

[[nodiscard]] ErrorCode ReplaceCells(TableParts& p, const GridArea& area,
                                     const std::map<GridAddress, CellData>& replacement) {
    std::map<GridAddress, CellData> cells;
    std::map<GridAddress, GridAddress> retained;
    for (const auto& [anchor, c] : p.table->Cells())
        if (!area.Contains(anchor)) {
            cells[anchor] = c;
            retained[anchor] = anchor;
        }
    for (const auto& [anchor, c] : replacement)
        cells[anchor] = c;
    return ApplyGrid(p, RowHeights(*p.table), ColWidths(*p.table), std::move(cells), retained);
}

[[nodiscard]] ErrorCode SetCellTextRaw(TableParts& p, GridAddress anchor, const WideString& text) {
    for (int32 i = 0; i < text.Length(); ++i)
        if (IsAnchorChar(text.Units()[static_cast<size_t>(i)])) return kInvalidParameterError;
    const int32 t = p.model->FindCellThread(::GetUID(p.table.get()), anchor);
    if (t < 0) return kFailure;
    const TextThread thread = p.model->GetThread(t);
    if (thread.span > 1)
        if (ErrorCode e = p.model->Delete(thread.start, thread.span - 1); e != kSuccess) return e;
    if (text.Length() > 0)
        if (ErrorCode e = p.model->Insert(thread.start, &text, nullptr); e != kSuccess) return e;
    return kSuccess;
}

[[nodiscard]] ErrorCode FillEmptyCells(TableParts& p,
                                       std::vector<std::pair<GridAddress, WideString>> cells) {
    // Cells read from a file come in reading order already: sorting them
    // anyway would move every text around.
    const auto byAddress = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(cells.begin(), cells.end(), byAddress))
        std::sort(cells.begin(), cells.end(), byAddress);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!p.table->IsAnchor(cells[i].first) || (i > 0 && cells[i - 1].first == cells[i].first))
            return kInvalidParameterError;
        const auto& units = cells[i].second.Units();
        if (std::any_of(units.begin(), units.end(), [](char16_t u) { return IsAnchorChar(u); }))
            return kInvalidParameterError;
    }
    const TextModelImpl::TableThreads tt = ThreadsOf(p);
    std::vector<WideString> texts(static_cast<std::size_t>(tt.cells));
    // The threads stand in the anchors' order: one walk pairs them.
    std::size_t next = 0;
    for (int32 t = tt.first; t < tt.first + tt.cells && next < cells.size(); ++t)
        if (p.model->GetThread(t).cell == cells[next].first)
            texts[static_cast<std::size_t>(t - tt.first)] = std::move(cells[next++].second);
    if (next != cells.size()) return kFailure;
    if (!p.model->RawFillThreads(tt.first, texts)) return kTableCellNotEmptyError;
    DamageLayout(p);
    return kSuccess;
}

} // namespace qhost::text::table
