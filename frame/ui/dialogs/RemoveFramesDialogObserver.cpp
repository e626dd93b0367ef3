// On OK, deletes the frames of every story no longer than the limit typed in
// the dialog, as one step "remove"; a cancelled progress bar or a failed
// delete rolls the whole step back.

#include "frame/CommandSequenceRunner.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"
#include "plugin/ImplementationList.h"

#include "frame/FrameIDs.h"
#include <cmath>

class removeFramesDialogObserver : public CDialogObserver {
public:
    // The base class sees the change first. The three checks that follow then let only the OK
    // button's "on" message reach the deletion.
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel || change != kTrueStateMessage) return;
        if (WidgetIDOf(subject) != kOKButtonWidgetID) return;
        // The lambda holds the panel by reference, so it has to run before Update returns. Its
        // return code decides whether the step is kept.
        RunInAbortableSequence([&] { return RemoveFramesWithProgress(panel); },
                               PMString("remove", PMString::kDontTranslateDuringCall));
    }
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // Only OK is watched; the limit field is read when OK is pressed, so typing in it triggers
        // nothing.
        if (panel) AttachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // Mirrors AutoAttach with the same widget and protocol; change both together.
        if (panel) DetachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }

private:
    [[nodiscard]] static int32 RemoveFramesWithProgress(IPanelControlData* panel) {
        // Reads the limit inside the sequence, so a missing field fails the step before any frame
        // is touched.
        InterfacePtr<ITextValue> field(panel->FindWidget(kRemoveFramesLimitWidgetID, 9999),
                                       IID_ITEXTVALUE);
        if (!field) return kFailure;
        const PMReal value = field->GetTextAsValue();
        // The fraction is dropped towards zero, so 12.9 gives a limit of 12.
        return RemoveShortStoryFrames(static_cast<int32>(std::trunc(value)));
    }
};

CREATE_PMINTERFACE(removeFramesDialogObserver, kRemoveFramesDialogObserverImpl);
