/*
 * Creates and deletes tables in a story and changes their grid, sizes, styles and header and
 * footer counts. A table exists in three places that have to agree: one unit in the primary
 * thread's text, the grid held by ITableModel, and a text thread for each cell, with the threads
 * of the cells' footnotes after them. Operations that change the grid build a new map of cells and
 * a map from new anchors to old ones; ApplyGrid then brings threads, grid and notes into line with
 * both. Apart from DeleteTable, the public changes run as named operations through Run.
 */
#include "host/text/TextTableOps.h"

#include "host/object/InterfacePtr.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace qhost::text {

using ops::Run;

namespace {

// What a change needs of a table, looked up afresh for each operation. Callers test only `model`:
// it is null whenever the table, its story or its place in the text cannot be found.
struct TableParts {
    InterfacePtr<ITableModel> table;
    TextModelImpl* model = nullptr;
    // Index of the table's unit in the story's text, or -1 when the table has no place there.
    int32 anchor = -1;
};

TableParts Parts(const UIDRef& ref) {
    TableParts p;
    p.table = InterfacePtr<ITableModel>(ref, IID_ITABLEMODEL);
    if (!p.table) return p;
    p.model = GetTextModelImpl(ref.GetDataBase(), p.table->GetStoryUID());
    InterfacePtr<ITableAnchor> anchor(ref, IID_ITABLEANCHOR);
    p.anchor = anchor ? anchor->GetAnchorTextIndex() : -1;
    // Clearing the model folds the missing anchor into the one test the callers make, so none of
    // them goes on to use index -1.
    if (p.anchor < 0) p.model = nullptr;
    return p;
}

// Where a note's reference stands in a table: its cell and its offset there.
struct NoteKey {
    GridAddress cell;
    int32 offset = 0;
    bool operator<(const NoteKey& o) const {
        // The cell decides first and the offset only within one cell, which gives the order in
        // which the references are read through the table.
        return cell != o.cell ? cell < o.cell : offset < o.offset;
    }
};
// For each of a table's notes, in their order, where its reference stands
// after a change of the grid; none when it went with its cell.
using NoteFates = std::vector<std::optional<NoteKey>>;

// The table's notes, in order, by where their references stand.
std::vector<NoteKey> CellNoteKeys(const TextModelImpl& m, UID table) {
    // The result is in thread order and, within a thread, in text order, so entry k belongs to the
    // table's k-th note thread. ArrangeCellNotes relies on that pairing. Offsets count from the
    // thread's start and so stay right when text earlier in the story grows or shrinks.
    std::vector<NoteKey> keys;
    for (int32 t = 1; t < m.GetThreadCount(); ++t) {
        const TextThread thread = m.GetThread(t);
        if (thread.kind != TextThread::kCell || thread.owner != table) continue;
        for (int32 i = thread.start; i < thread.start + thread.span; ++i)
            if (m.GetText().UnitAt(i) == kTextChar_FootnoteMarker)
                keys.push_back({thread.cell, i - thread.start});
    }
    return keys;
}

// Notes whose cells were kept keep their references where they were.
NoteFates FatesOfKeptCells(const std::vector<NoteKey>& keys,
                           const std::map<GridAddress, GridAddress>& retained) {
    // `retained` leads from new to old address, but the keys hold old ones, so the map is turned
    // round first. With a row inserted at 0, a note at cell (0,1), offset 4 gets the fate (1,1),
    // offset 4; a note whose cell is not in the map gets none.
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

// After the cells changed: the notes of lost references go, and the others
// stand in the order of their references again.
[[nodiscard]] ErrorCode ArrangeCellNotes(TextModelImpl& m, int32 anchor, const NoteFates& fates) {
    // Needs the cell threads already in their new state, since the notes are found by counting
    // past them. It fails before moving anything if the table's threads do not begin at the
    // anchor's position or if there is not exactly one fate for each note thread.
    const int32 first = m.ThreadPositionForAnchor(anchor);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(first);
    if (tt.first != first || tt.notes != static_cast<int32>(fates.size())) return kFailure;
    const int32 notes = tt.first + tt.cells;
    std::vector<NoteKey> order; // of the notes still there, as they stand
    // Runs from the last note to the first, because deleting a thread shifts those behind it and
    // would make `notes + k` wrong for the notes still to be visited. Inserting at the front keeps
    // `order` in thread order all the same.
    for (int32 k = static_cast<int32>(fates.size()) - 1; k >= 0; --k) {
        if (const auto& fate = fates[static_cast<size_t>(k)])
            order.insert(order.begin(), *fate);
        else
            m.RawDeleteThread(notes + k);
    }
    // A selection sort on the threads themselves: the smallest remaining key is moved to `slot`.
    // If a merge turns the fates into (0,0), (0,1), (0,0) with a larger offset, the first stays,
    // and the third is moved to slot 1, ahead of the note of (0,1).
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const auto next =
            std::min_element(order.begin() + static_cast<std::ptrdiff_t>(slot), order.end());
        const auto from = static_cast<size_t>(next - order.begin());
        if (from == slot) continue;
        if (ErrorCode e = MoveThreadRaw(m, notes + static_cast<int32>(from),
                                        notes + static_cast<int32>(slot));
            e != kSuccess)
            return e;
        // Repeats the thread's move in `order`, so that index i there still names thread `notes +
        // i` in the next round.
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(slot), next, next + 1);
    }
    return kSuccess;
}

// Gives the table a new grid. `retained` maps each new anchor address that
// keeps an old cell's text to that old address; old cells not retained lose
// their threads, new cells get empty ones. Threads stay in row-major order.
// The notes referenced in the cells follow `fates` when given, else their cells.
[[nodiscard]] ErrorCode ApplyGrid(TableParts& p, K2Vector<PMReal> rows, K2Vector<PMReal> cols,
                                  std::map<GridAddress, CellData> cells,
                                  const std::map<GridAddress, GridAddress>& retained,
                                  const NoteFates* noteFates = nullptr) {
    TextModelImpl& m = *p.model;
    const UID table = ::GetUID(p.table.get());
    // Has to be worked out before a cell thread is deleted or relabelled: the keys are read from
    // the markers in the cells' present text, under their old addresses.
    const NoteFates fates =
        noteFates ? *noteFates : FatesOfKeptCells(CellNoteKeys(m, table), retained);
    // Threads still carry old addresses here, so the old side of `retained` is collected to look
    // them up.
    std::set<GridAddress> keptOld;
    for (const auto& [now, before] : retained)
        keptOld.insert(before);
    // Backwards, so that a deletion does not shift the threads still to be checked. Thread 0 is
    // left out, as cell threads stand at positions above it.
    for (int32 t = m.GetThreadCount() - 1; t > 0; --t) {
        const TextThread thread = m.GetThread(t);
        if (thread.kind == TextThread::kCell && thread.owner == table &&
            !keptOld.count(thread.cell))
            m.RawDeleteThread(t);
    }
    // All positions are looked up before the first label changes, because a new address can be
    // another cell's old one. With a row inserted at 0, (0,0) becomes (1,0) while the old (1,0)
    // becomes (2,0); relabelling one at a time could find the wrong thread.
    std::vector<std::pair<int32, GridAddress>> relabel;
    for (const auto& [now, before] : retained)
        relabel.emplace_back(m.FindCellThread(table, before), now);
    for (const auto& [position, now] : relabel)
        if (position > 0) m.RawSetThreadCell(position, now);
    int32 position = m.ThreadPositionForAnchor(p.anchor);
    // Walks the new cells in address order alongside the thread positions. A thread that already
    // bears the cell's address is stepped over; otherwise an empty cell, just its closing return,
    // is put in at that position.
    for (const auto& [anchor, cell] : cells) {
        const TextThread t = m.GetThread(position);
        if (!(position < m.GetThreadCount() && t.kind == TextThread::kCell && t.owner == table &&
              t.cell == anchor))
            m.RawInsertThread(position, TextThread{TextThread::kCell, table, anchor, 0, 0},
                              WideString(std::u16string(1, u'\r')));
        ++position;
    }
    // The maps are moved away here, so this stays behind the walk over `cells`.
    p.table->SetGrid(std::move(rows), std::move(cols), std::move(cells));
    if (ErrorCode e = ArrangeCellNotes(m, p.anchor, fates); e != kSuccess) return e;
    // The whole table is a single unit in the story's text, so damaging that unit covers a change
    // anywhere in the grid.
    m.Damage(p.anchor, p.anchor + 1);
    return kSuccess;
}

// The span is half-open: a cell at (1,1) spanning 2 by 2 covers rows 1 and 2 and columns 1 and 2,
// but not row 3.
bool Covers(const GridAddress& anchor, const CellData& c, const GridAddress& a) {
    return a.row >= anchor.row && a.row < anchor.row + c.span.rows && a.col >= anchor.col &&
           a.col < anchor.col + c.span.cols;
}

// Inserting or deleting whole rows (or columns, `rowsAxis` false) of a grid.
[[nodiscard]] ErrorCode ChangeLines(const UIDRef& ref, bool rowsAxis, int32 at, int32 count,
                                    PMReal size, bool insert) {
    return Run(insert ? "Insert Rows" : "Delete Rows", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const int32 total = rowsAxis ? p.table->GetTotalRows() : p.table->GetTotalCols();
        // An insertion may stand at `total`, which appends, while a deletion has to end within the
        // grid and leave at least one line.
        if (count < 1 || at < 0 || (insert ? at > total : at + count > total) ||
            (!insert && count >= total) || (insert && size <= 0))
            return kInvalidParameterError;
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        // A reference, so the edit goes into whichever of the two lists is passed on to ApplyGrid.
        K2Vector<PMReal>& line = rowsAxis ? rows : cols;
        if (insert)
            line.insert(line.begin() + at, static_cast<size_t>(count), size);
        else
            line.erase(line.begin() + at, line.begin() + at + count);
        if (rowsAxis && !insert) {
            // Header and footer rows may not be deleted away below one body row.
            const int32 header = p.table->GetHeaderRowCount();
            const int32 footer = p.table->GetFooterRowCount();
            // Counts the deleted rows that lie in the header: with 2 header rows, deleting 3 rows
            // from row 1 gives min(4, 2) - 1 = 1.
            const int32 lostHeader = std::max(0, std::min(at + count, header) - at);
            const int32 footStart = total - footer;
            // The same for the footer: of 10 rows with 2 footer rows, deleting rows 7 and 8 gives
            // 9 - max(7, 8) = 1.
            const int32 lostFooter = std::max(0, at + count - std::max(at, footStart));
            // `rows` is already shortened here, so header and footer together must stay below its
            // new size. The check comes before SetHeaderFooter, so a refused deletion leaves the
            // counts as they were.
            if (header - lostHeader + footer - lostFooter >= static_cast<int32>(rows.size()))
                return kInvalidParameterError; // no body row would be left
            p.table->SetHeaderFooter(header - lostHeader, footer - lostFooter);
        } else if (rowsAxis && insert && at < p.table->GetHeaderRowCount()) {
            p.table->SetHeaderFooter(p.table->GetHeaderRowCount() + count,
                                     p.table->GetFooterRowCount());
        }
        std::map<GridAddress, CellData> cells;
        std::map<GridAddress, GridAddress> retained;
        auto axis = [rowsAxis](GridAddress& a) -> int32& { return rowsAxis ? a.row : a.col; };
        for (const auto& [anchor, cell] : p.table->Cells()) {
            GridAddress a = anchor;
            CellData c = cell;
            int32& pos = axis(a);
            int32& span = rowsAxis ? c.span.rows : c.span.cols;
            if (insert) {
                // With 3 lines inserted at 2, a cell starting at 2 moves to 5, one starting at 1
                // with span 2 grows to span 5, and one starting at 1 with span 1 ends before the
                // insertion and stays.
                if (pos >= at)
                    pos += count;
                else if (pos + span > at)
                    span += count; // a merged cell across the insertion grows
            } else {
                // The overlap of the cell with the deleted lines. A cell at 1 with span 4, when 3
                // lines go from 3 on, gives lo 3 and hi 5, so it loses 2 and keeps span 2.
                const int32 lo = std::max(pos, at), hi = std::min(pos + span, at + count);
                const int32 lost = std::max(0, hi - lo);
                // Left out of both maps, so ApplyGrid deletes its thread.
                if (lost == span) continue; // the cell goes with its lines
                span -= lost;
                // A cell that starts among the deleted lines but reaches past them moves up to
                // `at`. With 3 lines deleted from 2, a cell at 4 with span 3 loses one line and
                // lands at max(2, 4 - 3) = 2.
                if (pos >= at) pos = std::max(at, pos - count);
            }
            cells[a] = c;
            retained[a] = anchor;
        }
        if (insert) {
            // Fill the new lines with single cells where no merged cell covers them.
            const int32 other =
                rowsAxis ? static_cast<int32>(cols.size()) : static_cast<int32>(rows.size());
            for (int32 i = at; i < at + count; ++i)
                for (int32 o = 0; o < other; ++o) {
                    GridAddress a = rowsAxis ? GridAddress{i, o} : GridAddress{o, i};
                    bool covered = false;
                    // `cells` already holds shifted anchors and grown spans, so both sides of the
                    // test are addresses of the new grid. Cells added here are not in `retained`,
                    // and ApplyGrid gives them empty threads.
                    for (const auto& [anchor, c] : cells)
                        if (Covers(anchor, c, a)) covered = true;
                    if (!covered) cells[a] = CellData{};
                }
        }
        return ApplyGrid(p, std::move(rows), std::move(cols), std::move(cells), retained);
    });
}

} // namespace

// Puts a table's unit before the unit at `at` in the primary thread and gives each cell an empty
// thread. The result is kInvalidUID on failure, even if a UID was already made by then; `error`,
// which may be null, receives the code in both cases.
UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                PMReal colWidth, int32 headerRows, int32 footerRows, ErrorCode* error) {
    UID table;
    const ErrorCode e = Run("Insert Table", kTableChangedMessage, story, [&]() {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        InterfacePtr<ITableList> list(story, IID_ITABLELIST);
        if (!m || !list) return kFailure;
        // `at` must name an existing unit of the primary thread, so a table cannot follow the last
        // one. At least one body row has to remain: 3 rows allow 1 header and 1 footer row, but
        // not 2 and 1.
        if (at < 0 || at >= m->GetPrimaryStoryThreadSpan() || rows < 1 || cols < 1 ||
            headerRows < 0 || footerRows < 0 || headerRows + footerRows >= rows || rowHeight <= 0 ||
            colWidth <= 0)
            return kInvalidParameterError;
        table = db->NewUID(kTableModelBoss);
        InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
        if (!model) return kFailure;
        model->SetStoryUID(story.GetUID());
        std::map<GridAddress, CellData> cells;
        for (int32 r = 0; r < rows; ++r)
            for (int32 c = 0; c < cols; ++c)
                cells[{r, c}] = CellData{};
        // `cells` is not moved, since the threads below are made from it.
        model->SetGrid(K2Vector<PMReal>(static_cast<size_t>(rows), rowHeight),
                       K2Vector<PMReal>(static_cast<size_t>(cols), colWidth), cells);
        model->SetHeaderFooter(headerRows, footerRows);
        // The ordinal is asked for before the table's own character enters the text.
        list->Insert(table, m->TableOrdinal(at));
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_Table))), nullptr);
        // The position is looked up only once the anchoring character stands at `at`. The map's
        // order then places the cell threads one behind the other.
        int32 position = m->ThreadPositionForAnchor(at);
        for (const auto& [address, cell] : cells)
            m->RawInsertThread(position++, TextThread{TextThread::kCell, table, address, 0, 0},
                               WideString(std::u16string(1, u'\r')));
        return kSuccess;
    });
    if (error) *error = e;
    return e == kSuccess ? table : kInvalidUID;
}

// Works through the model's Delete on the table's single unit instead of touching grid or threads
// here. A table with no place in a story gives kInvalidParameterError, where the grid changes give
// kFailure.
[[nodiscard]] ErrorCode DeleteTable(const UIDRef& table) {
    TableParts p = Parts(table);
    if (!p.model) return kInvalidParameterError;
    return p.model->Delete(p.anchor, 1);
}

[[nodiscard]] ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height) {
    return ChangeLines(table, true, at, count, height, true);
}
[[nodiscard]] ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count) {
    return ChangeLines(table, true, at, count, 0, false);
}
[[nodiscard]] ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count, PMReal width) {
    return ChangeLines(table, false, at, count, width, true);
}
[[nodiscard]] ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count) {
    return ChangeLines(table, false, at, count, 0, false);
}

// Joins the cells of an area into one anchored at its top left corner. Texts are appended to that
// cell first, and only then does ApplyGrid delete the threads of the others, whose content would
// otherwise be lost.
[[nodiscard]] ErrorCode MergeCells(const UIDRef& ref, const GridArea& area) {
    return Run("Merge Cells", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (area.IsEmpty() || area.top < 0 || area.left < 0 ||
            area.bottom > p.table->GetTotalRows() || area.right > p.table->GetTotalCols())
            return kInvalidParameterError;
        // Every cell the area touches must lie inside it.
        std::vector<GridAddress> inside;
        for (const auto& [anchor, c] : p.table->Cells()) {
            const GridArea cellArea{anchor.row, anchor.col, anchor.row + c.span.rows,
                                    anchor.col + c.span.cols};
            // Both rectangles are half-open, so a cell that starts at row 2 does not touch an area
            // with bottom 2.
            const bool touches = cellArea.top < area.bottom && area.top < cellArea.bottom &&
                                 cellArea.left < area.right && area.left < cellArea.right;
            if (!touches) continue;
            if (cellArea.top < area.top || cellArea.left < area.left ||
                cellArea.bottom > area.bottom || cellArea.right > area.right)
                return kInvalidParameterError;
            inside.push_back(anchor);
        }
        // Taken before texts are joined: afterwards a marker could stand both in its old cell and
        // in the merged one.
        const std::vector<NoteKey> noteKeys = CellNoteKeys(*p.model, ref.GetUID());
        const GridAddress target{area.top, area.left};
        const UID table = ref.GetUID();
        TextModelImpl& m = *p.model;
        // The merged cells' texts join the first one's, each as paragraphs of
        // its own; their notes' references move with them.
        std::map<GridAddress, int32> joinedAt{{target, 0}};
        // The threads are looked up anew in each round, because every append lengthens the target
        // and can shift the text behind it.
        for (const GridAddress& a : inside) {
            if (a == target) continue;
            const int32 from = m.FindCellThread(table, a);
            const TextThread src = m.GetThread(from);
            // A cell holding only its closing return adds nothing, not even an empty paragraph.
            if (src.span < 2) continue;
            const TextThread dst = m.GetThread(m.FindCellThread(table, target));
            const bool separate = dst.span >= 2;
            // Where this cell's text will begin in the target. If the target holds two characters
            // and its return, span 3, the text goes in before that return with a separator and
            // starts at 3 - 1 + 1 = 3; in an empty target it starts at 0.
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
        // In a grid without gaps, the checks above ensure that a cell is anchored exactly at the
        // corner. The merged cell keeps that cell's data, its style included, and only its span
        // changes.
        CellData merged = *p.table->GetCell(target);
        merged.span = {area.bottom - area.top, area.right - area.left};
        cells[target] = merged;
        retained[target] = target;
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        // The fates are passed explicitly because the joined cells are not in `retained`; working
        // them out from it would count their notes as lost.
        return ApplyGrid(p, rows, cols, cells, retained, &fates);
    });
}

// Splits a cell into single cells that all take its style. A 2 by 2 cell at (1,1) becomes (1,1),
// (1,2), (2,1) and (2,2); the first keeps the text and notes, and the other three start empty.
[[nodiscard]] ErrorCode UnmergeCell(const UIDRef& ref, GridAddress anchor) {
    return Run("Unmerge Cell", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const CellData* cell = p.table->GetCell(anchor);
        if (!cell) return kInvalidParameterError;
        std::map<GridAddress, CellData> cells = p.table->Cells();
        // Filled before the split, so it names just the anchors that already have a thread.
        std::map<GridAddress, GridAddress> retained;
        for (const auto& [a, c] : cells)
            retained[a] = a;
        const GridSpan span = cell->span;
        for (int32 r = anchor.row; r < anchor.row + span.rows; ++r)
            for (int32 c = anchor.col; c < anchor.col + span.cols; ++c)
                cells[{r, c}] = CellData{{1, 1}, cell->cellStyle};
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        return ApplyGrid(p, rows, cols, cells, retained);
    });
}

// Only the counts change, so the table's interface is enough and its place in a story is not
// looked up. Their sum must stay below the number of rows, which keeps a body row.
[[nodiscard]] ErrorCode SetHeaderFooterRows(const UIDRef& ref, int32 header, int32 footer) {
    return Run("Header and Footer Rows", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        if (header < 0 || footer < 0 || header + footer >= t->GetTotalRows())
            return kInvalidParameterError;
        t->SetHeaderFooter(header, footer);
        return kSuccess;
    });
}

// Changes one stored height, which must be above zero, and damages the table's unit in the text;
// cells and their threads stay as they are.
[[nodiscard]] ErrorCode ResizeRow(const UIDRef& ref, int32 row, PMReal height) {
    return Run("Row Height", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (row < 0 || row >= p.table->GetTotalRows() || height <= 0) return kInvalidParameterError;
        p.table->SetRowHeight(row, height);
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

// The counterpart of ResizeRow for a column's width, with the same limits.
[[nodiscard]] ErrorCode ResizeColumn(const UIDRef& ref, int32 col, PMReal width) {
    return Run("Column Width", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (col < 0 || col >= p.table->GetTotalCols() || width <= 0) return kInvalidParameterError;
        p.table->SetColWidth(col, width);
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ApplyTableStyle(const UIDRef& ref, UID style) {
    return Run("Apply Table Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        // An invalid UID is let through and handed on as the style; a valid one must exist in the
        // table's own database.
        if (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)) return kInvalidParameterError;
        t->SetTableStyle(style);
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ApplyCellStyle(const UIDRef& ref, const GridArea& area, UID style) {
    return Run("Apply Cell Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        if (area.IsEmpty() || area.top < 0 || area.left < 0 || area.bottom > t->GetTotalRows() ||
            area.right > t->GetTotalCols() ||
            (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)))
            return kInvalidParameterError;
        for (const auto& anchor : t->GetCellAnchors())
            if (area.Contains(anchor)) t->SetCellStyle(anchor, style);
        return kSuccess;
    });
}

} // namespace qhost::text
