// The table model's queries that read beyond its grid: cell areas, content
// kinds, row options and direction (kept in ITableSettings), and the tests of
// cell-area copy and paste.

#include "host/object/InterfacePtr.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/ITableSettings.h"
#include "host/text/table/TableRules.h"

// The bottom and right ends are exclusive: a cell anchored at row 2 that spans 3 rows gives a
// bottom of 5. A negative row from GetGridID means there is no cell, and the result is a default
// area.
CellArea ITableModel::GetCellArea(CellAddress a) const {
    const GridID id = GetGridID(a);
    if (id.row < 0) return {};
    return {id.row, id.col, id.row + id.rowSpan, id.col + id.colSpan};
}

int32 ITableModel::GetCellSpanCount(CellAddress a) const {
    const GridID id = GetGridID(a);
    return id.row < 0 ? 0 : id.rowSpan * id.colSpan;
}

// The address is moved to its anchor first, because the settings are asked by anchor. Without
// settings a cell counts as text.
ClassID ITableModel::GetCellContentType(CellAddress a) const {
    const CellAddress anchor = GetCellAnchor(a);
    if (anchor.row < 0) return kInvalidClass;
    InterfacePtr<ITableSettings> settings(this, IID_ITABLESETTINGS);
    return settings && settings->IsGraphicCell(anchor) ? kGraphicCellContentBoss
                                                       : kTextCellContentBoss;
}

bool16 ITableModel::CanConvertContent(const CellArea& area, ClassID contentClass) const {
    using namespace qhost::text::table;
    if (CheckWholeCells(*this, area) != kSuccess) return kFalse;
    if (contentClass != kTextCellContentBoss && contentClass != kGraphicCellContentBoss)
        return kFalse;
    InterfacePtr<ITableTextContainer> text(this, IID_ITABLETEXTCONTAINER);
    if (!text) return kFalse;
    // Text turned into another kind is the one change refused here, and a text span of 1 or less
    // still counts as empty. Converting a cell to the kind it already has passes.
    for (const CellAddress& a : CellsIn(*this, area))
        if (GetCellContentType(a) == kTextCellContentBoss && contentClass != kTextCellContentBoss &&
            text->GetCellTextSpan(a) > 1)
            return kFalse;
    return kTrue;
}

int32 ITableModel::GetRowHeightMode(int32 row) const {
    InterfacePtr<ITableSettings> settings(this, IID_ITABLESETTINGS);
    return settings ? settings->GetRowHeightMode(row) : Tables::eAtLeast;
}

PMReal ITableModel::GetMaxRowHeight(int32 row) const {
    InterfacePtr<ITableSettings> settings(this, IID_ITABLESETTINGS);
    return settings ? settings->GetMaxRowHeight(row) : kDefaultMaxRowHeight;
}

int32 ITableModel::GetTableDirection() const {
    InterfacePtr<ITableSettings> settings(this, IID_ITABLESETTINGS);
    return settings ? settings->GetDirection() : Tables::eLeftToRight;
}

bool16 ITableModel::CanCopy(const CellArea& area) const {
    return qhost::text::table::CheckWholeCells(*this, area) == kSuccess;
}

// The paste must fit the grid as it stands and cut no merged cell. Pasting 2 rows by 3 columns at
// (1, 4) tests rows 1 to 2 and columns 4 to 6, so the area's exclusive ends are 3 and 7.
bool16 ITableModel::CanPaste(CellAddress at, GridSpan span) const {
    if (span.rows < 1 || span.cols < 1) return kFalse;
    return qhost::text::table::CheckWholeCells(
               *this, {at.row, at.col, at.row + span.rows, at.col + span.cols}) == kSuccess;
}
