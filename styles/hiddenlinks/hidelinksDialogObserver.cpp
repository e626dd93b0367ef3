// The "Export hiden links" dialog: OK writes the graphics without links to
// files and places them back, as one undoable step rolled back on failure.

#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"
#include "styles/hiddenlinks/ExportHiddenLinks.h"

#include <tuple>

// Connects the dialog's OK button to the export. Update gives the command sequence its name, runs
// ExportHiddenLinks inside it and looks at the code that comes back; the messages for the user are
// shown by the export itself.
class hidelinksDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // Paired with the detach in AutoDetach: widget, observer and protocol must stay the same
        // in both.
        AttachWidgetObserver(panel.get(), this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        DetachWidgetObserver(panel.get(), this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // Other widgets' messages also arrive here, so both the message and the sender are tested
        // before a sequence is opened.
        if (!panel || change != kTrueStateMessage || WidgetIDOf(subject) != kOKButtonWidgetID)
            return;
        ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
        // Taken before the export runs, so the mark stands ahead of its first command.
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        seq->SetName(PMString("Export hiden links", PMString::kDontTranslateDuringCall));
        const ErrorCode result = ExportHiddenLinks(panel.get());
        std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
        // Applies to every code but kSuccess, so a cancel or a refused name counts as much as a
        // failed step.
        if (result != kSuccess) CmdUtils::RollBackCommandSequence(seq, mark);
    }
};

CREATE_PMINTERFACE(hidelinksDialogObserver, kHidelinksDialogObserverImpl);
