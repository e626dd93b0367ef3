// The feedback dialog's observer: the send button moves the typed note to
// the end of the notes above it. Notes stay in the dialog; nothing is stored
// or sent anywhere, and the dialog's own text says so.

#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

class FeedbackDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        AttachWidgetObserver(panel, this, kFeedbackSendWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        DetachWidgetObserver(panel, this, kFeedbackSendWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    ~FeedbackDialogObserver() override = default;
};

void FeedbackDialogObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                    void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || change != kTrueStateMessage) return;
    if (WidgetIDOf(subject) != kFeedbackSendWidgetID) return;
    const PMString note = GetWidgetText(panel, kFeedbackInputWidgetID);
    if (note.empty()) return;
    // The note leaves the input only once the notes field has taken it.
    if (!panel->FindWidget(kFeedbackHistoryWidgetID, 9999)) return;
    PMString history = GetWidgetText(panel, kFeedbackHistoryWidgetID);
    if (!history.empty()) history.Append("\r\r");
    history.Append(note);
    SetWidgetText(panel, kFeedbackHistoryWidgetID, history);
    SetWidgetText(panel, kFeedbackInputWidgetID, PMString("", PMString::kDontTranslateDuringCall));
}

CREATE_PMINTERFACE(FeedbackDialogObserver, kFeedbackDialogObserverImpl);
