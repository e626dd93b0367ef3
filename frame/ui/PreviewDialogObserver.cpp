/*
 * Cleans up when a preview dialog closes: it stops watching the widgets that the derived class
 * lists and rolls back a sequence still open.
 */
#include "frame/ui/PreviewDialogObserver.h"

#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"

void PreviewDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (panel) Attach(panel, false);
    // Closed neither by OK nor by Cancel: nothing of the preview may stay.
    if (sequence_.IsOpen()) sequence_.EndAndRollBack();
    preview_ = false;
}

void PreviewDialogObserver::Attach(IPanelControlData* panel, bool attach) {
    // Attaching and detaching both read this list, so it must name the same widgets each time.
    for (const auto& [id, protocol] : WatchedWidgets()) {
        if (attach)
            AttachWidgetObserver(panel, this, id, protocol);
        else
            DetachWidgetObserver(panel, this, id, protocol);
    }
}
