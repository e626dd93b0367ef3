// The first of the hub's idle tasks: it only looks the notice flag up every
// three seconds. The plug-in registers it and does not install it.

#include "frame/IPersistBoolData.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IdleTasks.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/HubIdleTiming.h"
#include "toolpanel/ToolPanelIDs.h"

class QRVVNIdleTask : public CIdleTask {
public:
    uint32 RunTask(uint32 appFlags, IdleTimer*) override {
        if (HostIsBusy(appFlags)) return kWhenIdleAgain;
        InterfacePtr<IPersistBoolData> flag(this, IID_HUBINDICATORFLAG);
        return 3000;
    }
    const char* TaskName() const override { return "QRVNUPDATA"; }
};

CREATE_PMINTERFACE(QRVVNIdleTask, kQRVVNIdleTaskImpl);
