#include "host/text/table/ReplacedRowsDelta.h"

#include "host/command/RecordedChange.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/StrandRunsDelta.h"
#include "host/text/table/DeletedRowsDelta.h"

#include <algorithm>
#include <tuple>

namespace qhost::text::table {

namespace {

using TableThreads = TextModelImpl::TableThreads;

TableThreads ThreadsOfTable(const TableParts& p) {
    return p.model->TableThreadsAt(p.model->ThreadPositionForAnchor(p.anchor));
}

// Where the text of the cell thread `t` starts; past the last, where the cells' text ends.
int32 CellTextAt(const TextModelImpl& m, const TableThreads& tt, int32 t) {
    if (t < tt.first + tt.cells) return m.GetThread(t).start;
    const TextThread last = m.GetThread(tt.first + tt.cells - 1);
    return last.start + last.span;
}

int32 NoteMarkersIn(const TextModelImpl& m, int32 from, int32 to) {
    const auto& units = m.GetText().Units();
    return static_cast<int32>(std::count(units.begin() + from, units.begin() + to,
                                         static_cast<char16_t>(kTextChar_FootnoteMarker)));
}

// The thread positions of rows' cells and of the notes referenced in them.
struct RowsPlace {
    int32 lo = 0, hi = 0, cellsEnd = 0;
    int32 notesFirst = 0, notesEnd = 0;
};

RowsPlace PlaceOfRows(const TableParts& p, int32 top, int32 count) {
    const TextModelImpl& m = *p.model;
    const TableThreads tt = ThreadsOfTable(p);
    RowsPlace place;
    place.lo = ThreadOfRow(m, tt, top);
    place.hi = ThreadOfRow(m, tt, top + count);
    place.cellsEnd = tt.first + tt.cells;
    place.notesFirst = place.notesEnd = place.cellsEnd;
    if (tt.notes > 0) {
        // The notes stand in the order of their references: those of the
        // rows together, after those of the cells before them.
        const int32 from = CellTextAt(m, tt, place.lo), to = CellTextAt(m, tt, place.hi);
        place.notesFirst += NoteMarkersIn(m, m.GetThread(tt.first).start, from);
        place.notesEnd = place.notesFirst + NoteMarkersIn(m, from, to);
    }
    return place;
}

ThreadBlock CopyBlock(const TextModelImpl& m, const std::vector<UID>& strands, int32 first,
                      int32 end) {
    ThreadBlock block;
    if (first >= end) return block;
    for (int32 t = first; t < end; ++t)
        block.threads.push_back(m.GetThread(t));
    const int32 start = block.threads.front().start;
    const int32 stop = block.threads.back().start + block.threads.back().span;
    block.text = m.CopyText(start, stop - start);
    block.runs = CopyStrandRuns(::GetDataBase(&m), strands, start, stop);
    return block;
}

TableRows CopyRows(const TableParts& p, const std::vector<UID>& strands, int32 top, int32 count,
                   const RowsPlace& place) {
    TableRows rows;
    rows.grid.at = top;
    rows.grid.count = count;
    const K2Vector<PMReal>& heights = p.table->RowHeights();
    rows.grid.heights.assign(heights.begin() + top, heights.begin() + top + count);
    const auto& cells = p.table->Cells();
    rows.grid.cells.assign(cells.lower_bound({top, 0}), cells.lower_bound({top + count, 0}));
    rows.settings = p.settings->TakeRows(top, count);
    rows.overrides = p.overrides->OverridesInRows(top, count);
    rows.cells = CopyBlock(*p.model, strands, place.lo, place.hi);
    rows.notes = CopyBlock(*p.model, strands, place.notesFirst, place.notesEnd);
    return rows;
}

// Takes rows out of the table (no cell reaches into them or out of them),
// those below moving up; hands back what they held. Their row options stay:
// see ExchangeRowOptions.
TableRows TakeRowsOut(TableParts& p, const std::vector<UID>& strands, int32 top, int32 count) {
    TextModelImpl& m = *p.model;
    const RowsPlace place = PlaceOfRows(p, top, count);
    TableRows rows = CopyRows(p, strands, top, count, place);
    if (place.notesFirst < place.notesEnd) m.RawDeleteThreads(place.notesFirst, place.notesEnd);
    m.RawDeleteThreads(place.lo, place.hi, place.cellsEnd - place.hi, -count);
    std::ignore = p.table->DeleteGridRows(top, count);
    p.overrides->LinesDeleted(true, top, count);
    return rows;
}

// Undoes TakeRowsOut: the rows go in at `rows.grid.at`, those below moving
// down, all but their row options.
void PutRowsIn(TableParts& p, TableRows rows) {
    TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    const int32 top = rows.grid.at, count = rows.grid.count;
    const TableThreads tt = ThreadsOfTable(p);
    const int32 lo = ThreadOfRow(m, tt, top);
    m.RawInsertThreads(lo, rows.cells.threads, rows.cells.text, tt.first + tt.cells - lo, count);
    if (!rows.cells.threads.empty())
        SpliceStrandRuns(db, rows.cells.runs, m.GetThread(lo).start, rows.cells.text.Length());
    if (!rows.notes.threads.empty()) {
        const TableThreads now = ThreadsOfTable(p);
        const int32 at = now.first + now.cells +
                         NoteMarkersIn(m, m.GetThread(now.first).start, CellTextAt(m, now, lo));
        m.RawInsertThreads(at, rows.notes.threads, rows.notes.text);
        SpliceStrandRuns(db, rows.notes.runs, m.GetThread(at).start, rows.notes.text.Length());
    }
    p.table->RestoreGridRows(std::move(rows.grid));
    p.overrides->RowsPutBack(top, count, rows.overrides);
}

// The rows addressed `by` rows lower.
void MoveRows(TableRows& rows, int32 by) {
    rows.grid.at += by;
    for (auto& [anchor, cell] : rows.grid.cells)
        anchor.row += by;
    for (CellAddress& a : rows.settings.graphicCells)
        a.row += by;
    std::map<GridAddress, AttributeValues> overrides;
    for (auto& [a, values] : rows.overrides)
        overrides.emplace_hint(overrides.end(), GridAddress{a.row + by, a.col}, std::move(values));
    rows.overrides = std::move(overrides);
    for (TextThread& t : rows.cells.threads)
        t.cell.row += by;
}

// The threads `picks` of a block, in that order, with their text and runs;
// the cells given them when `cells` is.
ThreadBlock Gather(const ThreadBlock& from, const std::vector<size_t>& picks,
                   const std::vector<GridAddress>* cells = nullptr) {
    ThreadBlock to;
    if (from.threads.empty()) return to;
    std::vector<RunsOverCells> over;
    for (const StrandRuns& s : from.runs) {
        over.emplace_back(s.runs);
        to.runs.push_back({s.strand, {}});
    }
    const int32 base = from.threads.front().start;
    const auto& units = from.text.Units();
    std::u16string text;
    for (size_t k = 0; k < picks.size(); ++k) {
        TextThread t = from.threads[picks[k]];
        const int32 offset = t.start - base;
        text.append(units.begin() + offset, units.begin() + offset + t.span);
        for (size_t s = 0; s < over.size(); ++s)
            over[s].AppendCut(offset, offset + t.span, to.runs[s].runs);
        if (cells) t.cell = (*cells)[k];
        to.threads.push_back(t);
    }
    to.text = WideString(std::move(text));
    return to;
}

// What the rows hold once the runs of them are deleted, as deleting the runs
// one by one from the last leaves them: a merged cell that keeps rows keeps
// its text, notes and local formatting, anchored in the first of them; the
// threads and notes of the cells kept stay in reading order.
TableRows WithoutRows(const TableRows& old, const DeletedRowRuns& runs) {
    const int32 top = old.grid.at;
    const auto deleted = [&](int32 row) { return runs.Within(row, row + 1) > 0; };
    // The first row from `row` on that stays.
    const auto kept = [&](int32 row) {
        const auto& all = runs.Runs();
        auto next = std::upper_bound(all.begin(), all.end(), row,
                                     [](int32 r, const RowRange& run) { return r < run.start; });
        if (next == all.begin() || std::prev(next)->End() <= row) return row;
        row = std::prev(next)->End();
        for (; next != all.end() && next->start == row; ++next)
            row = next->End();
        return row;
    };
    TableRows rows;
    rows.grid.at = top;
    rows.grid.count = old.grid.count - runs.Within(top, top + old.grid.count);
    DeletedRowRuns::Walk heightWalk(runs);
    for (int32 r = 0; r < old.grid.count; ++r)
        if (!heightWalk.Deleted(top + r))
            rows.grid.heights.push_back(old.grid.heights[static_cast<size_t>(r)]);
    std::map<GridAddress, GridAddress> moved; // old anchor -> new anchor
    for (auto [anchor, cell] : old.grid.cells) {
        const int32 rowsKept =
            cell.span.rows - runs.Within(anchor.row, anchor.row + cell.span.rows);
        if (rowsKept == 0) continue; // the cell goes with its rows
        const int32 first = deleted(anchor.row) ? kept(anchor.row) : anchor.row;
        const GridAddress to{first - runs.Before(first), anchor.col};
        cell.span.rows = rowsKept;
        moved.emplace(anchor, to);
        rows.grid.cells.emplace_back(to, cell);
    }
    const auto byAnchor = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(rows.grid.cells.begin(), rows.grid.cells.end(), byAnchor);

    rows.settings.modes.clear();
    rows.settings.maxHeights.clear();
    DeletedRowRuns::Walk modeWalk(runs);
    for (size_t i = 0; i < old.settings.modes.size(); ++i)
        if (!modeWalk.Deleted(top + static_cast<int32>(i))) {
            rows.settings.modes.push_back(old.settings.modes[i]);
            rows.settings.maxHeights.push_back(old.settings.maxHeights[i]);
        }
    for (const CellAddress& a : old.settings.graphicCells)
        if (auto it = moved.find(a); it != moved.end())
            rows.settings.graphicCells.push_back(it->second);
    std::sort(rows.settings.graphicCells.begin(), rows.settings.graphicCells.end());
    for (const auto& [a, values] : old.overrides)
        if (auto it = moved.find(a); it != moved.end()) rows.overrides.emplace(it->second, values);

    // The kept cells' threads in the order of their new anchors, and the
    // notes referenced in them in the order of the threads.
    const std::vector<TextThread>& threads = old.cells.threads;
    std::vector<std::pair<GridAddress, size_t>> order;
    std::vector<size_t> firstNote(threads.size() + 1, 0);
    const auto& units = old.cells.text.Units();
    const int32 base = threads.empty() ? 0 : threads.front().start;
    for (size_t i = 0; i < threads.size(); ++i) {
        const int32 offset = threads[i].start - base;
        firstNote[i + 1] =
            firstNote[i] + static_cast<size_t>(std::count(
                               units.begin() + offset, units.begin() + offset + threads[i].span,
                               static_cast<char16_t>(kTextChar_FootnoteMarker)));
        if (auto it = moved.find(threads[i].cell); it != moved.end())
            order.emplace_back(it->second, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<size_t> picks, notePicks;
    std::vector<GridAddress> cells;
    for (const auto& [cell, i] : order) {
        picks.push_back(i);
        cells.push_back(cell);
        for (size_t n = firstNote[i]; n < firstNote[i + 1]; ++n)
            notePicks.push_back(n);
    }
    rows.cells = Gather(old.cells, picks, &cells);
    rows.notes = Gather(old.notes, notePicks);
    return rows;
}

bool AnchorsItems(const ThreadBlock& block) {
    const auto& units = block.text.Units();
    return std::find(units.begin(), units.end(), static_cast<char16_t>(kTextChar_AnchoredObject)) !=
           units.end();
}

// The first row of the cells that reach into `row` from above; `row` when none.
int32 TopOfCellsAcross(const ITableModel& t, int32 row) {
    int32 top = row;
    const auto first = t.Cells().lower_bound({row, 0});
    for (auto it = first; it != t.Cells().begin();) {
        --it;
        if (it->first.row + it->second.span.rows > row) top = std::min(top, it->first.row);
        if (it->first.row + t.GetTallestSpan() <= row) break;
    }
    return top;
}

// The row options of the rows [top, top + count) replaced by those of the
// `rows` rows `put`; hands back those that stood. The options go out before
// the others come in: the table keeps them only up to the last row that has
// some, and rows put back where that list ends must leave it ending where it
// did.
ITableSettings::TakenRows ExchangeRowOptions(TableParts& p, int32 top, int32 count,
                                             const ITableSettings::TakenRows& put, int32 rows) {
    ITableSettings::TakenRows taken = p.settings->TakeRows(top, count);
    p.settings->RowsDeleted(top, count, true);
    p.settings->PutRowsBack(top, rows, put);
    return taken;
}

} // namespace

ReplacedRowsDelta::ReplacedRowsDelta(const TableParts& p, int32 top, int32 count, TableRows after,
                                     int32 header, int32 footer)
    : table_(::GetUID(p.table.get())), story_(::GetUID(p.model)),
      strands_(AttributeStrands(*p.model)), top_(top), count_(count), held_(std::move(after)),
      header_(header), footer_(footer), colWidths_(p.table->ColWidths()),
      ruby_(p.model->GetStrandUID(kRubyStrandBoss)) {
    // Ruby put in numbers its groups after the story's last.
    if (ruby_.IsValid()) lastGroup_ = StrandLastGroup(::GetDataBase(p.model), ruby_);
}

void ReplacedRowsDelta::Exchange(TableParts& p) {
    // The rows held go in before those they replace, which then come out:
    // the table never stands without rows, even when all of them change.
    const int32 count = held_.grid.count;
    ITableSettings::TakenRows options = ExchangeRowOptions(p, top_, count_, held_.settings, count);
    PutRowsIn(p, std::move(held_));
    TableRows now = TakeRowsOut(p, strands_, top_ + count, count_);
    MoveRows(now, -count);
    now.settings = std::move(options);
    const int32 header = p.table->GetHeaderRowCount(), footer = p.table->GetFooterRowCount();
    p.table->SetHeaderFooter(header_, footer_);
    header_ = header;
    footer_ = footer;
    held_ = std::move(now);
    count_ = count;
    p.table->ExchangeColWidths(colWidths_);
    if (ruby_.IsValid())
        lastGroup_ = ExchangeStrandLastGroup(::GetDataBase(p.model), ruby_, lastGroup_);
    DamageLayout(p);
}

void ReplacedRowsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Exchange(p);
}

void ReplacedRowsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Exchange(p);
}

std::vector<UID> ReplacedRowsDelta::Covered() const {
    std::vector<UID> uids{table_, story_};
    uids.insert(uids.end(), strands_.begin(), strands_.end());
    return uids;
}

namespace {

// The rows from the merged cells reaching into row `top` from above to the
// bottom of every cell anchored in [top, bottom).
RowRange RowsTouched(const ITableModel& t, int32 top, int32 bottom) {
    for (int32 up = TopOfCellsAcross(t, top); up < top; up = TopOfCellsAcross(t, top))
        top = up;
    // One walk: the cells stand in row order, and the walk goes on as far as
    // the bottom has grown.
    for (auto it = t.Cells().lower_bound({top, 0}); it != t.Cells().end() && it->first.row < bottom;
         ++it)
        bottom = std::max(bottom, it->first.row + it->second.span.rows);
    return RowRange(top, bottom - top);
}

} // namespace

ErrorCode DeleteRowsReplacing(TableParts& p, const std::vector<RowRange>& runs) {
    const ITableModel& t = *p.table;
    // The rows changed: from the merged cells reaching into the first run
    // from above to the bottom of every cell anchored among them.
    const RowRange touched = RowsTouched(t, runs.front().start, runs.back().End());
    const int32 top = touched.start, bottom = touched.End();
    const DeletedRowRuns deleted(runs);
    const int32 total = t.GetTotalRows();
    const int32 header = t.GetHeaderRowCount(), footer = t.GetFooterRowCount();
    const int32 lostHeader = deleted.Within(0, header);
    const int32 lostFooter = deleted.Within(total - footer, total);
    const std::vector<UID> strands = AttributeStrands(*p.model);
    TableRows after = WithoutRows(
        CopyRows(p, strands, top, bottom - top, PlaceOfRows(p, top, bottom - top)), deleted);
    auto delta = std::make_shared<ReplacedRowsDelta>(p, top, bottom - top, std::move(after),
                                                     header - lostHeader, footer - lostFooter);
    RunRecordedChange(::GetDataBase(p.model), delta, [&] { delta->Exchange(p); });
    return kSuccess;
}

std::optional<ErrorCode> EditRowsReplacing(TableParts& p, int32 top, int32 bottom,
                                           const std::function<ErrorCode()>& edit) {
    const RowRange touched = RowsTouched(*p.table, top, bottom);
    const std::vector<UID> strands = AttributeStrands(*p.model);
    TableRows before = CopyRows(p, strands, touched.start, touched.count,
                                PlaceOfRows(p, touched.start, touched.count));
    if (AnchorsItems(before.cells) || AnchorsItems(before.notes)) return std::nullopt;
    // The rows as they stand are what undo puts back: the exchange that
    // replaces rows undoes the edit as it would redo a replacement.
    auto delta = std::make_shared<ReplacedRowsDelta>(
        p, touched.start, touched.count, std::move(before), p.table->GetHeaderRowCount(),
        p.table->GetFooterRowCount());
    ErrorCode e = kSuccess;
    // Recorded even when the edit fails part way: rolling the command back
    // then undoes what it did.
    RunRecordedChange(::GetDataBase(p.model), delta, [&] { e = edit(); });
    return e;
}

} // namespace qhost::text::table
