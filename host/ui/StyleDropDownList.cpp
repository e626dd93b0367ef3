/*
 * Refills a style drop-down from the style table of its workspace, then puts the earlier choice
 * back.
 */
#include "host/ui/StyleDropDownList.h"

#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"

namespace qhost::ui {

void RebuildStyleList(IStyleDropDown* dropDown, int) {
    if (!dropDown) return;
    // Read before ClearStyles, since clearing the list may also clear the choice.
    const UID chosen = dropDown->GetSelectedStyle();
    dropDown->ClearStyles();
    const UIDRef workspace = dropDown->GetWorkspace();
    InterfacePtr<IStyleTable> table(
        StyleTableUtils::QueryStyleTable(workspace, dropDown->GetStyleTable()));
    // Without a table the list stays empty and nothing is reselected.
    if (!table) return;
    IDataBase* db = workspace.GetDataBase();
    for (UID style : table->GetAllStyles()) {
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        if (info) dropDown->AddStyle(info->GetName(), style);
    }
    if (chosen.IsValid()) dropDown->SelectStyle(chosen, kFalse, kFalse);
}

} // namespace qhost::ui
