/*
 * Reads and sets the names of the items in the layout selection and keeps a panel's text field in
 * step with them. Both directions ask for the selection anew at each call, so no state is held
 * between calls. A rename runs as one command inside an abortable sequence, and the panel
 * functions then read the names back from the document instead of trusting the typed text.
 */
#include "styles/itemnames/ItemNames.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/NamedItems.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"

#include <tuple>

PMString GetSelectedItemNames() {
    PMString names("", PMString::kDontTranslateDuringCall);
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (int32 i = 0; i < items.Length(); ++i) {
        names.Append(GetItemName(items.GetRef(i)));
        // The return also follows the last name: items A and B give "A\rB\r".
        names.Append(PMString("\r", PMString::kDontTranslateDuringCall));
    }
    return names;
}

[[nodiscard]] ErrorCode RenameSelectedItems(const PMString& name) {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    // Leaving before the sequence begins keeps an empty step out of the undo history.
    if (items.IsEmpty()) return kSuccess;
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    // Taken before the command runs, so a rollback to it undoes the whole rename.
    const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName(PMString("data merge", PMString::kDontTranslateDuringCall));
    SetItemAttributeCmd cmd;
    cmd.SetItemList(items);
    cmd.SetName(name);
    const ErrorCode result = CmdUtils::ProcessCommand(&cmd);
    std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
    if (result != kSuccess) CmdUtils::RollBackCommandSequence(seq, mark);
    return result;
}

void ShowSelectedItemNames(IPanelControlData* panel, WidgetID names) {
    SetWidgetText(panel, names, GetSelectedItemNames());
}

void InitItemNamePanel(IControlView* view, IPanelControlData* panel) {
    UpdateAndInvalidateView(view);
    ShowSelectedItemNames(panel, kItemNamesWidgetID);
}

void RenameFromInput(IPanelControlData* panel, WidgetID input) {
    // Read before the next line empties the input, which would otherwise lose the name.
    const PMString name = GetWidgetText(panel, input);
    SetWidgetText(panel, input, PMString("", PMString::kDontTranslateDuringCall));
    if (RenameSelectedItems(name) != kSuccess)
        ShowInfoAlert(PMString("The selected items could not be renamed",
                               PMString::kDontTranslateDuringCall));
    // Runs after a failure too, so the field shows the names the items really have.
    ShowSelectedItemNames(panel, kItemNamesWidgetID);
}
