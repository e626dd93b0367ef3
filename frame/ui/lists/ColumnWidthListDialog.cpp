/*
 * Maps the column-width list's widgets to their actions; the list of watched widgets also decides
 * which IDs belong to it.
 */
#include "frame/ui/lists/ColumnWidthListDialog.h"

#include "frame/CommandSequenceRunner.h"
#include "frame/ui/lists/ColumnWidthList.h"
#include "tables/CurrentTableServices.h"

std::vector<std::pair<WidgetID, PMIID>> ColumnWidthListWatchedWidgets() {
    return {{kApplyColumnWidthsButtonWidgetID, IID_IBOOLEANCONTROLDATA},
            {kLoadColumnWidthsButtonWidgetID, IID_IBOOLEANCONTROLDATA},
            {kColumnCountWidgetID, IID_ITEXTCONTROLDATA},
            {kPreviousTableButtonWidgetID, IID_IBOOLEANCONTROLDATA},
            {kNextTableButtonWidgetID, IID_IBOOLEANCONTROLDATA}};
}

// Searches the watched list itself, so a widget added there is recognised here without a second
// edit.
bool IsColumnWidthListWidget(WidgetID id) {
    for (const auto& [watched, protocol] : ColumnWidthListWatchedWidgets())
        if (watched == id) return true;
    return false;
}

void ColumnWidthListWidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) {
    // Handled before the "on" test, because a text change does not arrive as kTrueStateMessage.
    if (id == kColumnCountWidgetID) {
        ResizeColumnWidthList(panel);
        return;
    }
    if (change != kTrueStateMessage) return;
    // Only applying runs in a sequence; its return code decides whether the step stays. The other
    // buttons' calls are made directly.
    if (id == kApplyColumnWidthsButtonWidgetID)
        RunInAbortableSequence([panel] { return ApplyColumnWidthList(panel); },
                               PMString("Table", PMString::kDontTranslateDuringCall));
    else if (id == kLoadColumnWidthsButtonWidgetID)
        LoadColumnWidthList(panel);
    else if (id == kPreviousTableButtonWidgetID)
        FindNextTable(0);
    else if (id == kNextTableButtonWidgetID)
        FindNextTable(1);
}
