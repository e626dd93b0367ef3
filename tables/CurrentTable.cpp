#include "tables/CurrentTable.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "tables/TableAccess.h"
#include "tables/TableServices.h"
#include "tables/TableStructureCommands.h"

namespace {

int32 ColumnCountOf(const UIDRef& table) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    return model ? model->GetTotalCols() : 0;
}

// Makes the whole table the selection; false when the host refuses it.
bool SelectWholeTable(const UIDRef& table) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    IDocument* doc = GetFrontDocument();
    if (!model || !doc) return false;
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    return cells &&
           cells->Select(table.GetUID(), {0, 0, model->GetTotalRows(), model->GetTotalCols()});
}

void ShowFindOver() {
    ShowInfoAlert(PMString(kFindOverMessage, PMString::kDontTranslateDuringCall));
}

} // namespace

UIDRef GetCurrentTable() {
    UIDRef table = kInvalidUIDRef;
    // The address does not matter here: a table whose grid is empty is
    // still the one the user is in.
    (void)GetSelectedTableCell(&table);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    return model ? table : kInvalidUIDRef;
}

PMReal GetTableWidth(const ITableModel* table) {
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    TablePart first;
    if (!layout || !layout->GetPart(0, first)) return 0;
    return first.pathBounds.Right() - first.pathBounds.Left();
}

K2Vector<PMReal> GetColumnWidths(const ITableModel* table) {
    K2Vector<PMReal> widths;
    if (!table) return widths;
    const UIDRef ref(::GetDataBase(table), ::GetUID(table));
    for (int32 c = 0; c < table->GetTotalCols(); ++c)
        widths.push_back(GetColumnWidth(ref, c));
    return widths;
}

void FindNextTable(int32 forward) {
    const UIDRef current = GetCurrentTable();
    IDocument* doc = GetFrontDocument();
    if (current == kInvalidUIDRef || !doc) return;
    UIDList tables(doc->GetDocDataBase());
    CollectDocumentTables(tables, ::GetUIDRef(doc));
    const int32 count = tables.Length();
    int32 at =
        current.GetDataBase() == tables.GetDataBase() ? tables.Location(current.GetUID()) : -1;
    const int32 columns = ColumnCountOf(current);
    // Each entry once at most: a current table missing from the list must
    // not make the walk go round for ever.
    for (int32 step = 0; step < count; ++step) {
        at = forward ? (at + 1 >= count ? 0 : at + 1) : (at - 1 < 0 ? count - 1 : at - 1);
        const UIDRef entry = tables.GetRef(at);
        if (entry == current) break;
        if (ColumnCountOf(entry) == columns) {
            if (!SelectWholeTable(entry)) break;
            return;
        }
    }
    ShowFindOver();
}

ErrorCode ToggleTableSetting() {
    const UIDRef table = GetCurrentTable();
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!table.GetDataBase() || !model) return kFailure;
    const int32 value = model->GetTableDirection();
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    // A refused command is a failure for the caller to roll back, not a
    // success that changed nothing.
    return cmds->SetTableDirection(value == 0 ? 1 : 0) == kSuccess ? kSuccess : kFailure;
}
