#pragma once
// The observer of a dialog that tries its settings out in a sequence kept open
// while the dialog is up: it attaches to the widgets it watches when the
// dialog opens and, however the dialog closes, detaches from them and takes
// back a preview that is still standing.

#include "frame/ui/PreviewSequence.h"
#include "host/ui/Dialogs.h"

#include <utility>
#include <vector>

class PreviewDialogObserver : public CDialogObserver {
public:
    explicit PreviewDialogObserver(const char* sequenceName) : sequence_(sequenceName) {}
    void AutoDetach() override;

protected:
    using WatchedWidget = std::pair<WidgetID, PMIID>;
    virtual std::vector<WatchedWidget> WatchedWidgets() const = 0;
    void Attach(IPanelControlData* panel, bool attach);

    PreviewSequence sequence_;
    bool preview_ = false;
};
