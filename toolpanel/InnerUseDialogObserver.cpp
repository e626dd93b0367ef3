// The internal-use dialog's observer: the right access code, confirmed with
// OK, sets the session's InnerUseFlag; the tool list hears of every entry.

#include "frame/IPersistBoolData.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"
#include "toolpanel/ToolPanelSettings.h"

class InnerUseDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        SetWidgetText(panel, kInnerUseCodeWidgetID,
                      PMString("", PMString::kDontTranslateDuringCall));
        // The code is checked as OK is pressed, before the dialog closes.
        AttachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        DetachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    ~InnerUseDialogObserver() override = default;
};

void InnerUseDialogObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                    void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || change != kTrueStateMessage) return;
    if (WidgetIDOf(subject) != kOKButtonWidgetID) return;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IPersistBoolData> flag(session, IID_INNERUSEFLAG);
    if (!flag || !flag->Get() || *flag->Get()) return;
    const PMString code = InnerUseAccessCode();
    // Without a configured code nothing can match, not even an empty entry.
    if (!code.empty() && GetWidgetText(panel, kInnerUseCodeWidgetID).GetPlatformString() ==
                             code.GetPlatformString()) {
        EnableWidget(panel, kInnerUseEnabledWidgetID);
        flag->Set(kTrue);
    }
    InterfacePtr<ISubject> sessionSubject(session, IID_ISUBJECT);
    if (sessionSubject) sessionSubject->Change(kInnerUseEnteredMessage, IID_INNERUSEFLAG, nullptr);
}

CREATE_PMINTERFACE(InnerUseDialogObserver, kInnerUseDialogObserverImpl);
