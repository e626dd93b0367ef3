/*
 * Ties the dialog's widgets to the list held in lines_ and pairs_. AutoAttach empties both and
 * then attaches the observer; Update has them filled on the load button and hands pairs_ to Run on
 * OK; AutoDetach undoes the attaching. OK pressed before a load therefore runs an empty list.
 */
#include "styles/FindChangeListDialogObserver.h"

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "styles/FindChangeDialogIDs.h"

void FindChangeListDialogObserver::Update(const ClassID& change, ISubject* subject,
                                          const PMIID& protocol, void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    const WidgetID id = WidgetIDOf(subject);
    UpdateFindChangeWidgets(panel, id, change);
    // The widget update above sees every change, but loading and running answer to the true state
    // alone, so no other message starts them.
    if (change != kTrueStateMessage) return;
    if (id == kFindChangeLoadButtonWidgetID) {
        LoadFindChangeListFile(panel, lines_, pairs_);
    } else if (id == kOKButtonWidgetID) {
        const FindChangeRunSettings settings = ReadFindChangeRunSettings(panel);
        RunInAbortableSequence([&] { return Run(pairs_, settings); },
                               PMString("findchange", PMString::kDontTranslateDuringCall));
        SetFindChangeSessionValue(-1);
    }
}

void FindChangeListDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    // Without this, an observer attached a second time would still run the pairs loaded before,
    // though the dialog is set up with the opening text again.
    lines_.clear();
    pairs_.clear();
    SetUpFindChangeDialog(panel, OpeningListText());
    // Attached after the set-up, so the values it gives the widgets do not come back through these
    // attachments.
    Attach(panel, true);
}

void FindChangeListDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (panel) Attach(panel, false);
}

// Both directions walk the same ids and protocols, so each attachment has its matching detachment.
void FindChangeListDialogObserver::Attach(IPanelControlData* panel, bool attach) {
    const auto one = [&](WidgetID id, PMIID protocol) {
        if (attach)
            AttachWidgetObserver(panel, this, id, protocol);
        else
            DetachWidgetObserver(panel, this, id, protocol);
    };
    int32 count = 0;
    const WidgetID* ids = FindChangeObservedWidgets(&count);
    for (int32 i = 0; i < count; ++i)
        one(ids[i], IID_ITRISTATECONTROLDATA);
    one(kFindChangeLoadButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    one(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}
