// The help panel's handler: the wheel scrolls the panel; the panel's observer
// moves the content when the scroll bar tells of its new value.

#include "frame/FrameIDs.h"
#include "frame/ui/events/ScrollWheel.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

class HelpEventHandler : public CEventHandler {
public:
    bool16 MouseWheel(IEvent* e) override {
        return ScrollPanelByWheel(this, e, kHelpScrollBarWidgetID);
    }
};

CREATE_PMINTERFACE(HelpEventHandler, kHelpEventHandlerImpl);
