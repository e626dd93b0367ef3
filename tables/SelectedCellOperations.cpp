#include "tables/SelectedCellOperations.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableCellScrap.h"
#include "host/text/table/TableUtils.h"
#include "host/ui/Alerts.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"

#include <optional>

namespace {

[[nodiscard]] ErrorCode Refuse(const char* message) {
    ShowInfoAlert(PMString(message, PMString::kDontTranslateDuringCall));
    return kFailure;
}

// One of the four fills: `alongColumns` walks each column of the area (else
// each row), `backwards` from the last line to the first. The cells are
// found first and copied by one command of the table: a fill of a long table
// costs what the table holds, not a paste per cell.
[[nodiscard]] ErrorCode FillCells(const UIDRef& table, const CellArea& area, bool alongColumns,
                                  bool backwards, int32* filled) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!model || !cmds) return kFailure;
    const int32 lineEnd = alongColumns ? area.right : area.bottom;
    const int32 lineStart = alongColumns ? area.left : area.top;
    RangeProgressBar bar(PMString("Table", PMString::kDontTranslateDuringCall), 0, lineEnd, kTrue,
                         kTrue, nullptr, 0);
    const auto isSingleCell = [&](CellAddress at) {
        const CellArea cell = model->GetCellArea(at);
        return cell.bottom - cell.top == 1 && cell.right - cell.left == 1;
    };
    K2Vector<CellCopy> copies;
    for (int32 line = lineStart; line < lineEnd; ++line) {
        bar.SetPosition(line);
        if (bar.WasCancelled(kTrue)) return kFailure;
        const int32 length = alongColumns ? model->GetTotalRows() : model->GetTotalCols();
        std::optional<CellAddress> source; // none, or one that cannot be copied alone
        bool sourceCopies = false;
        for (int32 step = 0; step < length; ++step) {
            const int32 i = backwards ? length - 1 - step : step;
            const CellAddress at = alongColumns ? CellAddress{i, line} : CellAddress{line, i};
            // A covered position is part of a cell met elsewhere: go on past it.
            if (!model->IsAnchor(at)) continue;
            if (!TableUtils::IsCellEmpty(model, model->GetCellArea(at))) {
                source = at;
                sourceCopies = isSingleCell(at);
                continue;
            }
            // A merged cell takes no one-cell copy: it stays as it was.
            if (source && sourceCopies && isSingleCell(at)) copies.push_back({*source, at});
        }
    }
    bar.SetPosition(bar.GetMaximum());
    if (!copies.empty())
        if (ErrorCode e = cmds->CopyCells(copies); e != kSuccess) return e;
    if (filled) *filled = static_cast<int32>(copies.size());
    return kSuccess;
}

struct SelectedTable {
    UIDRef table;
    CellArea area;
    InterfacePtr<ITableModel> model;
    InterfacePtr<ITableCommands> cmds;
};

// The table of the selection; false (with the alert) without one.
bool GetSelection(SelectedTable& s) {
    s.table = kInvalidUIDRef;
    s.area = GetSelectedCellArea(&s.table);
    if (s.area.top == kBadCellCoord || !s.table.GetDataBase()) return false;
    s.model = InterfacePtr<ITableModel>(s.table, IID_ITABLEMODEL);
    s.cmds = InterfacePtr<ITableCommands>(s.table, IID_ITABLECOMMANDS);
    return true;
}

bool IsGraphicCell(const ITableModel* model, CellAddress at) {
    return model->GetCellContentType(at) == kGraphicCellContentBoss;
}

} // namespace

ErrorCode FillCellsDown(const UIDRef& table, const CellArea& area, int32* filled) {
    return FillCells(table, area, true, false, filled);
}
ErrorCode FillCellsUp(const UIDRef& table, const CellArea& area, int32* filled) {
    return FillCells(table, area, true, true, filled);
}
ErrorCode FillCellsRight(const UIDRef& table, const CellArea& area, int32* filled) {
    return FillCells(table, area, false, false, filled);
}
ErrorCode FillCellsLeft(const UIDRef& table, const CellArea& area, int32* filled) {
    return FillCells(table, area, false, true, filled);
}

WideString GetCellTextAt(const ITableModel* table, int32 row, int32 col) {
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> model(text ? text->GetTextModelRef() : kInvalidUIDRef, IID_ITEXTMODEL);
    return GetCellText(text, model, {row, col});
}

ErrorCode ClearCellContents(const ITableModel* table, int32 row, int32 col) {
    if (!table) return kFailure;
    if (IsGraphicCell(table, {row, col})) return kSuccess;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    return cmds->ClearContent(table->GetCellArea({row, col}));
}

ErrorCode ClearRepeatedCells(bool16 byColumns, bool16 reverse) {
    SelectedTable s;
    if (!GetSelection(s)) return Refuse(kSelectCellsMessage);
    if (!s.model || !s.cmds) return kFailure;
    const CellArea& a = s.area;
    int32 cleared = 0;
    const int32 lines = byColumns ? a.right - a.left : a.bottom - a.top;
    const int32 length = byColumns ? a.bottom - a.top : a.right - a.left;
    for (int32 line = 0; line < lines; ++line) {
        bool haveReference = false;
        WideString reference;
        for (int32 step = 0; step < length; ++step) {
            const int32 i = reverse ? length - 1 - step : step;
            const CellAddress at = byColumns ? CellAddress{a.top + i, a.left + line}
                                             : CellAddress{a.top + line, a.left + i};
            // A covered position has no text of its own; clearing it would
            // clear the merged cell.
            if (!s.model->IsAnchor(at)) continue;
            const WideString text = GetCellTextAt(s.model, at.row, at.col);
            if (haveReference && text == reference && !text.empty()) {
                if (ClearCellContents(s.model, at.row, at.col) != kSuccess) return kFailure;
                ++cleared;
                continue;
            }
            reference = text;
            haveReference = true;
        }
    }
    return cleared > 0 ? kSuccess : Refuse(kNoRepeatsMessage);
}

ErrorCode FillEmptySelectedCells(const WideString& text) {
    if (text.empty()) return Refuse(kEnterFillTextMessage);
    SelectedTable s;
    if (!GetSelection(s)) return Refuse(kSelectCellsMessage);
    if (!s.model || !s.cmds) return kFailure;
    // The cells are found first and written by one command: a long column
    // costs one edit of the story, not one per cell.
    K2Vector<std::pair<CellAddress, WideString>> cells;
    for (int32 r = s.area.top; r < s.area.bottom; ++r)
        for (int32 c = s.area.left; c < s.area.right; ++c) {
            if (!s.model->IsAnchor({r, c}) || IsGraphicCell(s.model, {r, c})) continue;
            if (!GetCellTextAt(s.model, r, c).empty()) continue;
            cells.push_back({{r, c}, text});
        }
    if (cells.empty()) return Refuse(kNothingToFillMessage);
    return s.cmds->SetCellTexts(cells);
}

ErrorCode FillEmptyCellsFromNeighbours(bool16 vertically, bool16 horizontally, bool16 reverse) {
    SelectedTable s;
    if (!GetSelection(s)) return Refuse(kSelectCellsMessage);
    if (!s.model) return kFailure;
    int32 filled = 0, more = 0;
    if (vertically && (reverse ? FillCellsUp(s.table, s.area, &filled)
                               : FillCellsDown(s.table, s.area, &filled)) != kSuccess)
        return kFailure;
    if (horizontally && (reverse ? FillCellsLeft(s.table, s.area, &more)
                                 : FillCellsRight(s.table, s.area, &more)) != kSuccess)
        return kFailure;
    return filled + more > 0 ? kSuccess : Refuse(kNothingToFillMessage);
}

ErrorCode DeleteRepeatedRowsOrColumns(bool16 rows) {
    SelectedTable s;
    if (!GetSelection(s)) return Refuse(kSelectCellsMessage);
    if (!s.model || !s.cmds) return kFailure;
    const int32 n = rows ? s.model->GetTotalRows() : s.model->GetTotalCols();
    RangeProgressBar bar(PMString("Table", PMString::kDontTranslateDuringCall), 0, n - 1, kTrue,
                         kTrue, nullptr, 0);
    int32 deleted = 0;
    // The repeated rows are found first and deleted in one command at the
    // end (a row is compared with the one above it, which no deletion below
    // it moves): the rows of a long table cost it once, not once each.
    const RowRange body = s.model->GetBodyRows();
    int32 bodyLeft = body.count;
    K2Vector<RowRange> repeated;
    for (int32 k = n - 1; k >= 1; --k) {
        bar.SetPosition(n - 1 - k);
        if (bar.WasCancelled(kTrue)) return kFailure;
        const int32 across = rows ? s.model->GetTotalCols() : s.model->GetTotalRows();
        bool same = true;
        for (int32 j = 0; j < across && same; ++j)
            same = rows ? CellsHaveEqualText(s.model, {k, j}, {k - 1, j})
                        : CellsHaveEqualText(s.model, {j, k}, {j, k - 1});
        if (!same) continue;
        if (rows) {
            // Only a body row goes, and never the last one.
            if (k < body.start || k >= body.End() || bodyLeft <= 1) continue;
            repeated.push_back(RowRange(k, 1));
            --bodyLeft;
        } else if (DeleteTableColumns(s.table, ColRange(k, 1)) != kSuccess) {
            return kFailure;
        }
        ++deleted;
    }
    bar.SetPosition(bar.GetMaximum());
    if (!repeated.empty() && DeleteTableRowSet(s.table, repeated) != kSuccess) return kFailure;
    return deleted > 0 ? kSuccess : Refuse(kNoRepeatsMessage);
}
