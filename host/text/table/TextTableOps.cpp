/*
 * Turns each table operation into a call on the table commands, the table utilities or the table
 * model. Row, column, merge and resize calls fetch the table's command interface through one
 * helper and hand back its result unchanged. Inserting a table, setting header and footer rows and
 * applying styles open a command with Run, and the checks written here come before the first
 * change inside it. Deleting a table works through its text: the anchor character is deleted from
 * the story that the table model names.
 */
#include "host/text/table/TextTableOps.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/TableUtils.h"

namespace qhost::text {

using ops::Run;

namespace {

// A reference without the command interface gives kTableNotFoundError and `call` does not run, so
// the lambdas can take the commands by reference without a null test.
template <class Call> ErrorCode WithCommands(const UIDRef& table, Call call) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    return cmds ? call(*cmds) : kTableNotFoundError;
}

} // namespace

UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                PMReal colWidth, int32 headerRows, int32 footerRows, ErrorCode* error) {
    // Declared outside the lambda because the insertion fills it in and the return value reads it
    // after Run is done.
    UIDRef table;
    const ErrorCode e = Run("Insert Table", kTableChangedMessage, story, [&]() {
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        // The sum is taken in 64 bits so that two large counts cannot overflow. With 5 rows, 2
        // header and 2 footer rows leave one body row and pass; 2 and 3 are refused.
        if (headerRows < 0 || footerRows < 0 || int64(headerRows) + footerRows >= rows)
            return kTableLastBodyRowError;
        if (ErrorCode e =
                TableUtils::InsertTable(model.get(), at, 0, rows, cols, rowHeight, colWidth,
                                        kTextCellContentBoss, 1, kInvalidUID, &table);
            e != kSuccess)
            return e;
        // This opens a Run inside the one already running, and its error becomes the result of the
        // whole insertion.
        return SetHeaderFooterRows(table, headerRows, footerRows);
    });
    // On failure the result is kInvalidUID even if `table` was already filled in, as when the
    // header step fails.
    if (error) *error = e;
    return e == kSuccess ? table.GetUID() : kInvalidUID;
}

[[nodiscard]] ErrorCode DeleteTable(const UIDRef& table) {
    InterfacePtr<ITableAnchor> anchor(table, IID_ITABLEANCHOR);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    // -1 also stands for a missing anchor interface, so the one test below covers both cases.
    const int32 at = anchor ? anchor->GetAnchorTextIndex() : -1;
    if (!model || at < 0) return kTableNotFoundError;
    InterfacePtr<ITextModel> text(table.GetDataBase(), model->GetStoryUID(), IID_ITEXTMODEL);
    return text ? text->Delete(at, 1) : kTableNotFoundError;
}

[[nodiscard]] ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    // With 4 rows, `at` 4 becomes row 3 with eAfter, since there is no row 4 to insert before;
    // `at` 2 stays row 2 with eBefore.
    const bool atEnd = model && at == model->GetTotalRows();
    return WithCommands(table, [&](ITableCommands& c) {
        return c.InsertRows({atEnd ? at - 1 : at, count}, atEnd ? Tables::eAfter : Tables::eBefore,
                            height);
    });
}

[[nodiscard]] ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count) {
    return WithCommands(table, [&](ITableCommands& c) { return c.DeleteRows({at, count}); });
}

[[nodiscard]] ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count, PMReal width) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    const bool atEnd = model && at == model->GetTotalCols();
    return WithCommands(table, [&](ITableCommands& c) {
        return c.InsertColumns({atEnd ? at - 1 : at, count},
                               atEnd ? Tables::eAfter : Tables::eBefore, width);
    });
}

[[nodiscard]] ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count) {
    return WithCommands(table, [&](ITableCommands& c) { return c.DeleteColumns({at, count}); });
}

[[nodiscard]] ErrorCode MergeCells(const UIDRef& table, const GridArea& area) {
    return WithCommands(table, [&](ITableCommands& c) { return c.MergeCells(area); });
}

[[nodiscard]] ErrorCode UnmergeCell(const UIDRef& table, GridAddress anchor) {
    return WithCommands(table, [&](ITableCommands& c) { return c.UnmergeCell(anchor); });
}

[[nodiscard]] ErrorCode SetHeaderFooterRows(const UIDRef& ref, int32 header, int32 footer) {
    return Run("Header and Footer Rows", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kTableNotFoundError;
        if (header < 0 || footer < 0) return kTableOutsideGridError;
        // At least one body row must remain: of 3 rows, header 1 and footer 1 pass, header 1 and
        // footer 2 do not.
        if (int64(header) + footer >= t->GetTotalRows()) return kTableLastBodyRowError;
        t->SetHeaderFooter(header, footer);
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ResizeRow(const UIDRef& table, int32 row, PMReal height) {
    return WithCommands(table, [&](ITableCommands& c) { return c.ResizeRows({row, 1}, height); });
}

[[nodiscard]] ErrorCode ResizeColumn(const UIDRef& table, int32 col, PMReal width) {
    return WithCommands(table, [&](ITableCommands& c) { return c.ResizeCols({col, 1}, width); });
}

[[nodiscard]] ErrorCode ApplyTableStyle(const UIDRef& ref, UID style) {
    return Run("Apply Table Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        // An invalid UID passes and reaches the model as it is; a valid one must exist in the
        // table's database.
        if (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)) return kInvalidParameterError;
        t->SetTableStyle(style);
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ApplyCellStyle(const UIDRef& ref, const GridArea& area, UID style) {
    return Run("Apply Cell Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        // `bottom` and `right` are exclusive, so they may equal the totals. The whole area is
        // checked before the loop, so a bad one leaves the cells untouched.
        if (area.IsEmpty() || area.top < 0 || area.left < 0 || area.bottom > t->GetTotalRows() ||
            area.right > t->GetTotalCols() ||
            (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)))
            return kInvalidParameterError;
        // A cell counts by its anchor: one anchored in row 0 and merged down into row 1 is skipped
        // by an area that starts at row 1.
        for (const auto& anchor : t->GetCellAnchors())
            if (area.Contains(anchor)) t->SetCellStyle(anchor, style);
        return kSuccess;
    });
}

} // namespace qhost::text
