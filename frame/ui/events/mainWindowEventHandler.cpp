// The tool panel's handler: the wheel scrolls the panel, and the last key
// pressed is kept in the panel's integer data.

#include "frame/FrameIDs.h"
#include "frame/ui/events/ScrollWheel.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

class mainWindowEventHandler : public CEventHandler {
public:
    bool16 MouseWheel(IEvent* e) override {
        return ScrollPanelByWheel(this, e, kMainWindowScrollBarWidgetID);
    }
    bool16 KeyDown(IEvent* e) override {
        const VirtualKey key = e ? e->GetVirtualKey() : VirtualKey{};
        InterfacePtr<IIntData> lastKey(this, IID_IINTDATA);
        if (!lastKey) return kFalse;
        lastKey->Set(key.GetCode());
        return kTrue;
    }
};

CREATE_PMINTERFACE(mainWindowEventHandler, kMainWindowEventHandlerImpl);
