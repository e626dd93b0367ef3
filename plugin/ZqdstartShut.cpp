// The plug-in's start-up service: attaches the observer that the session
// carries and makes sure the session holds tool settings.

#include "frame/FrameIDs.h"
#include "frame/MenuFeatures.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/IStartupShutdownService.h"
#include "plugin/ImplementationList.h"

namespace {

class ZqdstartShut : public CPMUnknown<IStartupShutdownService> {
public:
    void Startup() override {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IObserver> observer(session, IID_IOBSERVER);
        if (observer) observer->AutoAttach();
        WriteDefaultMenuSet();
    }
    void Shutdown() override {}
};

} // namespace

CREATE_PMINTERFACE(ZqdstartShut, kZqdstartShutImpl);
