// The second of the hub's idle tasks: every second it enables the hub's
// notice widget when the session's notice flag is set and disables it
// otherwise. The plug-in registers it and does not install it.

#include "frame/IPersistBoolData.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/HubIdleTiming.h"
#include "toolpanel/ToolPanelIDs.h"

class QRVVNIdleTask2 : public CIdleTask {
public:
    uint32 RunTask(uint32 appFlags, IdleTimer*) override {
        if (HostIsBusy(appFlags)) return kWhenIdleAgain;
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        IControlView* notice = panel ? panel->FindWidget(kHubNoticeWidgetID, 9999) : nullptr;
        InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_HUBINDICATORFLAG);
        if (!notice || !flag || !flag->Get()) return 1000;
        if (*flag->Get())
            notice->Enable(kTrue, kTrue);
        else
            notice->Disable(kTrue);
        return 1000;
    }
    const char* TaskName() const override { return "QRVNUPDATA2"; }
};

CREATE_PMINTERFACE(QRVVNIdleTask2, kQRVVNIdleTask2Impl);
