// The hub's idle tasks: the first only looks the notice flag up every three
// seconds; the second keeps the hub's notice widget in step with it every
// second. The plug-in registers both and installs neither.

#include "frame/IPersistBoolData.h"
#include "frame/ImplementationList.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/ui/Widgets.h"
#include "toolpanel/ToolPanelIDs.h"

namespace {

// The host's answer for "not now": the task runs again when the host is idle.
constexpr uint32 kWhenIdleAgain = 0xFFFFFFFE;

bool HostIsBusy(uint32 appFlags) {
    return (appFlags & (0x1 | 0x4 | 0x8)) != 0;
}

} // namespace

class QRVVNIdleTask : public CIdleTask {
public:
    uint32 RunTask(uint32 appFlags, IdleTimer*) override {
        if (HostIsBusy(appFlags)) return kWhenIdleAgain;
        InterfacePtr<IPersistBoolData> flag(this, IID_HUBINDICATORFLAG);
        return 3000;
    }
    const char* TaskName() const override { return "QRVNUPDATA"; }
};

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

CREATE_PMINTERFACE(QRVVNIdleTask, kQRVVNIdleTaskImpl);
CREATE_PMINTERFACE(QRVVNIdleTask2, kQRVVNIdleTask2Impl);
