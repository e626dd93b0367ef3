#include "host/text/TextTableOps.h"

#include "host/object/InterfacePtr.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"

#include <algorithm>
#include <set>
#include <vector>

namespace qhost::text {

using ops::Run;

namespace {

struct TableParts {
    InterfacePtr<ITableModel> table;
    TextModelImpl* model = nullptr;
    int32 anchor = -1;
};

TableParts Parts(const UIDRef& ref) {
    TableParts p;
    p.table = InterfacePtr<ITableModel>(ref, IID_ITABLEMODEL);
    if (!p.table) return p;
    p.model = GetTextModelImpl(ref.GetDataBase(), p.table->GetStoryUID());
    InterfacePtr<ITableAnchor> anchor(ref, IID_ITABLEANCHOR);
    p.anchor = anchor ? anchor->GetAnchorTextIndex() : -1;
    if (p.anchor < 0) p.model = nullptr;
    return p;
}

// Gives the table a new grid. `retained` maps each new anchor address that
// keeps an old cell's text to that old address; old cells not retained lose
// their threads, new cells get empty ones. Threads stay in row-major order.
ErrorCode ApplyGrid(TableParts& p, K2Vector<PMReal> rows, K2Vector<PMReal> cols,
                    std::map<GridAddress, CellData> cells,
                    const std::map<GridAddress, GridAddress>& retained) {
    TextModelImpl& m = *p.model;
    const UID table = ::GetUID(p.table.get());
    std::set<GridAddress> keptOld;
    for (const auto& [now, before] : retained)
        keptOld.insert(before);
    for (int32 t = m.GetThreadCount() - 1; t > 0; --t) {
        const TextThread thread = m.GetThread(t);
        if (thread.kind == TextThread::kCell && thread.owner == table &&
            !keptOld.count(thread.cell))
            m.RawDeleteThread(t);
    }
    std::vector<std::pair<int32, GridAddress>> relabel;
    for (const auto& [now, before] : retained)
        relabel.emplace_back(m.FindCellThread(table, before), now);
    for (const auto& [position, now] : relabel)
        if (position > 0) m.RawSetThreadCell(position, now);
    int32 position = m.ThreadPositionForAnchor(p.anchor);
    for (const auto& [anchor, cell] : cells) {
        const TextThread t = m.GetThread(position);
        if (!(position < m.GetThreadCount() && t.kind == TextThread::kCell && t.owner == table &&
              t.cell == anchor))
            m.RawInsertThread(position, TextThread{TextThread::kCell, table, anchor, 0, 0},
                              WideString(std::u16string(1, u'\r')));
        ++position;
    }
    p.table->SetGrid(std::move(rows), std::move(cols), std::move(cells));
    m.Damage(p.anchor, p.anchor + 1);
    return kSuccess;
}

bool Covers(const GridAddress& anchor, const CellData& c, const GridAddress& a) {
    return a.row >= anchor.row && a.row < anchor.row + c.span.rows && a.col >= anchor.col &&
           a.col < anchor.col + c.span.cols;
}

// Inserting or deleting whole rows (or columns, `rowsAxis` false) of a grid.
ErrorCode ChangeLines(const UIDRef& ref, bool rowsAxis, int32 at, int32 count, PMReal size,
                      bool insert) {
    return Run(insert ? "Insert Rows" : "Delete Rows", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const int32 total = rowsAxis ? p.table->GetTotalRows() : p.table->GetTotalCols();
        if (count < 1 || at < 0 || (insert ? at > total : at + count > total) ||
            (!insert && count >= total) || (insert && size <= 0))
            return kInvalidParameterError;
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        K2Vector<PMReal>& line = rowsAxis ? rows : cols;
        if (insert)
            line.insert(line.begin() + at, static_cast<size_t>(count), size);
        else
            line.erase(line.begin() + at, line.begin() + at + count);
        if (rowsAxis && !insert) {
            // Header and footer rows may not be deleted away below one body row.
            const int32 header = p.table->GetHeaderRowCount();
            const int32 footer = p.table->GetFooterRowCount();
            const int32 lostHeader = std::max(0, std::min(at + count, header) - at);
            const int32 footStart = total - footer;
            const int32 lostFooter = std::max(0, at + count - std::max(at, footStart));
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
                if (pos >= at)
                    pos += count;
                else if (pos + span > at)
                    span += count; // a merged cell across the insertion grows
            } else {
                const int32 lo = std::max(pos, at), hi = std::min(pos + span, at + count);
                const int32 lost = std::max(0, hi - lo);
                if (lost == span) continue; // the cell goes with its lines
                span -= lost;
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
                    for (const auto& [anchor, c] : cells)
                        if (Covers(anchor, c, a)) covered = true;
                    if (!covered) cells[a] = CellData{};
                }
        }
        return ApplyGrid(p, std::move(rows), std::move(cols), std::move(cells), retained);
    });
}

} // namespace

UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                PMReal colWidth, int32 headerRows, int32 footerRows, ErrorCode* error) {
    UID table;
    const ErrorCode e = Run("Insert Table", kTableChangedMessage, story, [&]() {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        InterfacePtr<ITableList> list(story, IID_ITABLELIST);
        if (!m || !list) return kFailure;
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
        model->SetGrid(K2Vector<PMReal>(static_cast<size_t>(rows), rowHeight),
                       K2Vector<PMReal>(static_cast<size_t>(cols), colWidth), cells);
        model->SetHeaderFooter(headerRows, footerRows);
        list->Insert(table, m->TableOrdinal(at));
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_Table))), nullptr);
        int32 position = m->ThreadPositionForAnchor(at);
        for (const auto& [address, cell] : cells)
            m->RawInsertThread(position++, TextThread{TextThread::kCell, table, address, 0, 0},
                               WideString(std::u16string(1, u'\r')));
        return kSuccess;
    });
    if (error) *error = e;
    return e == kSuccess ? table : kInvalidUID;
}

ErrorCode DeleteTable(const UIDRef& table) {
    TableParts p = Parts(table);
    if (!p.model) return kInvalidParameterError;
    return p.model->Delete(p.anchor, 1);
}

ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height) {
    return ChangeLines(table, true, at, count, height, true);
}
ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count) {
    return ChangeLines(table, true, at, count, 0, false);
}
ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count, PMReal width) {
    return ChangeLines(table, false, at, count, width, true);
}
ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count) {
    return ChangeLines(table, false, at, count, 0, false);
}

ErrorCode MergeCells(const UIDRef& ref, const GridArea& area) {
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
            const bool touches = cellArea.top < area.bottom && area.top < cellArea.bottom &&
                                 cellArea.left < area.right && area.left < cellArea.right;
            if (!touches) continue;
            if (cellArea.top < area.top || cellArea.left < area.left ||
                cellArea.bottom > area.bottom || cellArea.right > area.right)
                return kInvalidParameterError;
            inside.push_back(anchor);
        }
        const GridAddress target{area.top, area.left};
        const UID table = ref.GetUID();
        TextModelImpl& m = *p.model;
        for (const GridAddress& a : inside) {
            if (a == target) continue;
            const int32 from = m.FindCellThread(table, a);
            const TextThread src = m.GetThread(from);
            if (src.span < 2) continue;
            const WideString text = m.CopyText(src.start, src.span - 1);
            const TextThread dst = m.GetThread(m.FindCellThread(table, target));
            WideString joined(std::u16string(1, u'\r'));
            joined.Append(text);
            if (dst.span < 2) joined.Remove(0, 1);
            m.RawInsert(dst.start + dst.span - 1, joined, nullptr);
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
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        return ApplyGrid(p, rows, cols, cells, retained);
    });
}

ErrorCode UnmergeCell(const UIDRef& ref, GridAddress anchor) {
    return Run("Unmerge Cell", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const CellData* cell = p.table->GetCell(anchor);
        if (!cell) return kInvalidParameterError;
        std::map<GridAddress, CellData> cells = p.table->Cells();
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

ErrorCode SetHeaderFooterRows(const UIDRef& ref, int32 header, int32 footer) {
    return Run("Header and Footer Rows", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        if (header < 0 || footer < 0 || header + footer >= t->GetTotalRows())
            return kInvalidParameterError;
        t->SetHeaderFooter(header, footer);
        return kSuccess;
    });
}

ErrorCode ResizeRow(const UIDRef& ref, int32 row, PMReal height) {
    return Run("Row Height", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (row < 0 || row >= p.table->GetTotalRows() || height <= 0) return kInvalidParameterError;
        p.table->SetRowHeight(row, height);
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

ErrorCode ResizeColumn(const UIDRef& ref, int32 col, PMReal width) {
    return Run("Column Width", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (col < 0 || col >= p.table->GetTotalCols() || width <= 0) return kInvalidParameterError;
        p.table->SetColWidth(col, width);
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

ErrorCode ApplyTableStyle(const UIDRef& ref, UID style) {
    return Run("Apply Table Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        if (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)) return kInvalidParameterError;
        t->SetTableStyle(style);
        return kSuccess;
    });
}

ErrorCode ApplyCellStyle(const UIDRef& ref, const GridArea& area, UID style) {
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
