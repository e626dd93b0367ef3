/*
 * Routes the host's document signals to the functions that do the work. A new or opened document
 * first gets this object's observer attached to the session, then the plug-in's per-document
 * objects; a save leads to the font copy and a new page item to the word cloud refresh. The
 * responder keeps no state of its own between signals.
 */
#include "adornments/AdornmentsIDs.h"
#include "frame/observer/DocumentResponder.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/ISubject.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "plugin/ImplementationList.h"

#include <array>

namespace {

// The per-document classes of the plug-in and the workspace's holder of them.
constexpr std::array<ClassID, 5> kPerDocumentClasses = {kBGStrokesAttrBoss, kBGStrokesColorAttrBoss,
                                                        kBGStrokesWSAttrBoss,
                                                        kBGStrokesTintAttrBoss, kTestGGAttrBoss};
constexpr PMIID kWorkspaceHolderIID = IID_IPARASTYLEGROUPMANAGER;
constexpr PMIID kSessionObserverProtocol = 4114;

class ZQDDefaultResponder : public CResponder {
public:
    void Respond(ISignalMgr* signal) override {
        if (!signal) return;
        // A service that matches none of the branches is ignored, so a new signal needs a branch
        // here.
        const ServiceID service = signal->GetServiceID();
        if (service == kAfterNewDocSignalResponderService ||
            service == kAfterOpenDocSignalResponderService) {
            AttachOwnObserver();
            for (ClassID cls : kPerDocumentClasses)
                EnsureDocumentObject(cls, signal, kWorkspaceHolderIID);
        } else if (service == kAfterSaveDocSignalResponderService) {
            CopyDocumentFonts();
        } else if (service == kNewPageItemSignalResponderService) {
            RefreshWordCloudOnSignal(signal);
        }
    }

private:
    void AttachOwnObserver() {
        // The observer is an interface on this same object; without it or a session subject,
        // nothing is attached.
        InterfacePtr<IObserver> observer(this, IID_IOBSERVER);
        InterfacePtr<ISubject> session(GetExecutionContextSession(), IID_ISUBJECT);
        if (observer && session) AttachToSubject(observer, session, kSessionObserverProtocol);
    }
};

} // namespace

CREATE_PMINTERFACE(ZQDDefaultResponder, kZQDDefaultResponderImpl);
