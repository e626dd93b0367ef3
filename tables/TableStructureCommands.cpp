/*
 * Changes the rows, columns, merged cells, heights and styles of a table. Functions fetch the
 * host's interfaces for the table and then either call its table commands or run a command object
 * through CmdUtils. Row attributes of both value types meet in ApplyRowAttribute, and the height
 * functions build on them. The row functions that could use up the body test for it first:
 * DeleteTableRows with an error code of its own, the header and footer conversions by leaving the
 * table alone and reporting success. Nothing is rolled back here, so after a failure earlier steps
 * stand until the caller undoes them.
 */
#include "tables/TableStructureCommands.h"

#include "host/command/CmdUtils.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/table/ApplyTableRowAttributesCmd.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"

namespace {

// The table's own style, set as a command of the plug-in so that it is part
// of the caller's sequence and undone with it.
class ApplyTableStyleCmd : public ICommand {
public:
    // Only the style is given here; the table comes through the item list, which has to be set
    // before the command is processed.
    explicit ApplyTableStyleCmd(UID style)
        : ICommand(PMString("Apply Table Style", PMString::kDontTranslateDuringCall),
                   kTableCommandBoss),
          style_(style) {}
    [[nodiscard]] ErrorCode Do() override {
        if (GetItemList().Length() != 1) return kInvalidParameterError;
        const UIDRef table = GetItemList().GetRef(0);
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        if (!model) return kTableNotFoundError;
        // A valid UID must name a table style of the table's own database. An invalid UID skips
        // the test and is set as it is, which leaves the table without a style.
        if (style_.IsValid()) {
            InterfacePtr<IStyleInfo> info(table.GetDataBase(), style_, IID_ISTYLEINFO);
            if (!info || info->GetKind() != StyleKind::kTable) return kInvalidParameterError;
        }
        model->SetTableStyle(style_);
        return kSuccess;
    }

private:
    UID style_;
};

// Puts a single attribute into a list and applies it to `count` rows from `first`: 2 and 3 mean
// rows 2, 3 and 4. Whatever error the command gives comes back as kFailure.
ErrorCode ApplyRowAttribute(const ITableModel* table, int32 first, int32 count, ClassID attribute,
                            AttrValue value, bool16 rows) {
    // The host has row attributes only; a cell attribute is refused.
    if (!table || !rows) return kFailure;
    auto list = std::make_shared<AttributeBossList>();
    list->ApplyAttribute(Attribute{attribute, std::move(value)});
    ApplyTableRowAttributesCmd cmd;
    cmd.SetItemList(UIDList(::GetUIDRef(table)));
    cmd.SetRange(first, count);
    cmd.SetAttributes(std::move(list));
    return CmdUtils::ProcessCommand(&cmd) == kSuccess ? kSuccess : kFailure;
}

} // namespace

ErrorCode DeleteTableRows(const UIDRef& table, const RowRange& rows) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!cmds || !model) return kFailure;
    const RowRange body = model->GetBodyRows();
    // The overlap equals the body only when every body row would go. With body rows 1 to 4,
    // deleting 1 to 5 is refused, while deleting 2 to 5 leaves row 1 and goes ahead.
    if ((body & rows) == body) return kTableBodyRowsRefused;
    return cmds->DeleteRows(rows);
}

// The runs go to the host in one call, so they all count in the row numbers from before the
// deletion. The body-row test of DeleteTableRows is not made here.
ErrorCode DeleteTableRowSet(const UIDRef& table, const K2Vector<RowRange>& runs) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    return cmds->DeleteRowSet(runs);
}

ErrorCode DeleteTableColumns(const UIDRef& table, const ColRange& cols) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    return cmds->DeleteColumns(cols);
}

ErrorCode UnmergeTableCells(const UIDRef& table, int32* unmerged) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!cmds || !model) return kFailure;
    // The merged cells are found first and come apart in one command: a
    // long table is rebuilt once, not once per merged cell.
    K2Vector<CellAddress> anchors;
    // Only anchors are taken, so a merged area is listed once, by its top-left cell. For cells
    // (0,0) to (1,1) merged, (0,0) goes in and the three covered addresses do not; plain cells
    // drop out by their span count.
    for (int32 r = 0; r < model->GetTotalRows(); ++r)
        for (int32 c = 0; c < model->GetTotalCols(); ++c)
            if (model->IsAnchor({r, c}) && model->GetCellSpanCount({r, c}) >= 2)
                anchors.push_back({r, c});
    // Without merged cells no command is run, and the count given back is 0. The count is written
    // only on success.
    if (!anchors.empty() && cmds->UnmergeCells(anchors) != kSuccess) return kFailure;
    if (unmerged) *unmerged = static_cast<int32>(anchors.size());
    return kSuccess;
}

ErrorCode ConvertRowsToHeader(const UIDRef& table, const RowRange& rows) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    const RowRange header = model->GetHeaderRows();
    // The union equals the header only if the rows are all in it already, so there is nothing to
    // do.
    if ((rows | header) == header) return kSuccess;
    const RowRange body = model->GetBodyRows();
    // Rows that reach the last body row would leave no body. With body rows 1 to 5 the body ends
    // at 6: rows 0 to 2 end at 3 and are converted, rows 0 to 5 end at 6 and are left alone, with
    // success as the answer.
    if (rows.start + rows.count >= body.start + body.count) return kSuccess;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    return cmds ? cmds->ConvertToHeaderRows(rows) : kFailure;
}

ErrorCode ConvertRowsToFooter(const UIDRef& table, const RowRange& rows) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    const RowRange footer = model->GetFooterRows();
    if ((rows | footer) == footer) return kSuccess;
    // The mirror of the header test: a footer starting at or above the first body row would take
    // the whole body. With the body starting at row 1, a start of 2 is converted and a start of 1
    // is not.
    if (rows.start <= model->GetBodyRows().start) return kSuccess;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    return cmds ? cmds->ConvertToFooterRows(rows) : kFailure;
}

ErrorCode ConvertRowsToBody(const UIDRef& table, const RowRange& rows) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    // Rows past the table's end are cut off before the test and the command: rows 4 to 13 of a
    // six-row table become rows 4 and 5.
    const RowRange inside = rows & model->GetTotalRowRange();
    const RowRange body = model->GetBodyRows();
    if ((inside | body) == body) return kSuccess;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    return cmds ? cmds->ConvertToBodyRows(inside) : kFailure;
}

PMReal GetColumnWidth(const UIDRef& table, int32 column) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    // A missing table gives 0; the column number is handed on unchecked, so it must be one the
    // table has.
    return model ? model->GetColWidth(column) : PMReal(0);
}

ErrorCode SetRowHeight(const UIDRef& table, int32 row, const PMReal* height) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds || !height) return kFailure;
    return cmds->ResizeRows({row, 1}, *height);
}

// The value's type decides what the attribute receives: whole numbers such as modes go through
// here, lengths through ApplyRowRealAttribute. Null pointers are turned away before either value
// is read.
ErrorCode ApplyRowIntAttribute(const ITableModel* table, int32 first, int32 count,
                               const int32* value, const ClassID* attribute, bool16 rows) {
    if (!value || !attribute) return kFailure;
    return ApplyRowAttribute(table, first, count, *attribute, AttrValue(*value), rows);
}

ErrorCode ApplyRowRealAttribute(const ITableModel* table, int32 first, int32 count,
                                const PMReal* value, const ClassID* attribute, bool16 rows) {
    if (!value || !attribute) return kFailure;
    return ApplyRowAttribute(table, first, count, *attribute, AttrValue(*value), rows);
}

ErrorCode SetRowsMaxHeight(const ITableModel* table, const PMReal* height) {
    if (!table) return kFailure;
    const ClassID attribute = kMaxRowHeightAttrBoss;
    // Covers header, body and footer rows alike, since it counts all rows from 0. A null height is
    // refused inside the call.
    return ApplyRowRealAttribute(table, 0, table->GetTotalRows(), height, &attribute, kTrue);
}

// The mode has to change before the heights: a row set to "at least" still grows to fit its
// content, so shrinking it to the smallest size leaves it as tall as its text needs. If the
// resizing fails, the new mode is already set.
ErrorCode MinimiseRowHeights(const ITableModel* table) {
    if (!table) return kFailure;
    const int32 atLeast = Tables::eAtLeast;
    const ClassID attribute = kRowHeightModeAttrBoss;
    if (ApplyRowIntAttribute(table, 0, table->GetTotalRows(), &atLeast, &attribute, kTrue) !=
        kSuccess)
        return kFailure;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    return cmds->ResizeRows(table->GetTotalRowRange(), kMinTableLineSize);
}

ErrorCode ApplyCellStyleToArea(const UIDRef& table, const UIDRef& style, const CellArea& area,
                               bool16 flag) {
    if (!table.GetDataBase()) return kFailure;
    ApplyCellStyleCmd cmd;
    cmd.SetItemList(UIDList(table));
    // The flag decides whether local formatting in the area is cleared when the style is applied.
    cmd.SetClearOverrides(flag);
    cmd.SetArea(area);
    cmd.SetStyle(style);
    return CmdUtils::ProcessCommand(&cmd);
}

ErrorCode ApplyCellStyleToCell(const UIDRef& table, const UIDRef& style, const CellAddress& cell,
                               bool16 flag) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    // The style goes to the area the model gives for the cell, so a merged cell is styled as a
    // whole.
    return ApplyCellStyleToArea(table, style, model->GetCellArea(cell), flag);
}

ErrorCode ApplyTableStyle(const UIDRef& table, const UIDRef& style, bool16) {
    // A UID means something only within its own database, and only the UID is handed on, so a
    // style from another document is refused. A reference without a database is let through.
    if (!table.GetDataBase() || (style.GetDataBase() && style.GetDataBase() != table.GetDataBase()))
        return kFailure;
    ApplyTableStyleCmd cmd(style.GetUID());
    cmd.SetItemList(UIDList(table));
    return CmdUtils::ProcessCommand(&cmd);
}
