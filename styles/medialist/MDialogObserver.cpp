// The list dialog: loads a list file, keeps the fit-mode radio group, places
// the listed media on OK ("place media") and styles the listed texts with
// its apply button ("findchange"); each run is one undoable step, rolled
// back when it fails or is cancelled.

#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "styles/medialist/MediaList.h"

#include "styles/StylesIDs.h"
#include <functional>
#include <tuple>

namespace {

// Wraps `run` in a named abortable sequence. The result goes no further than the rollback test, so
// `run` itself has to tell the user about a failure.
void RunAsStep(const char* name, bool identityTransform, const std::function<ErrorCode()>& run) {
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    // The mark precedes the transform as well as the run, so a rollback takes back both.
    const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName(PMString(name, PMString::kDontTranslateDuringCall));
    if (identityTransform) ApplyIdentityTransformToFirstPage();
    const ErrorCode result = run();
    std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
    if (result != kSuccess) CmdUtils::RollBackCommandSequence(seq, mark);
}

} // namespace

// Connects the dialog's widgets to the list functions. Loading fills `rows_`, and the later apply
// or OK click hands those rows to a run, so the observer has to keep them between clicks. Clicking
// either before a load runs over no rows.
class MDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel) return;
        // Set up before the observers are attached, so that these first selections do not come
        // back through them to Update.
        SetUpWidgets(panel.get());
        for (const auto& [id, protocol] : Watched())
            AttachWidgetObserver(panel.get(), this, id, protocol);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel) return;
        // Goes through the same list as AutoAttach, so each attachment has its matching
        // detachment; a new widget needs adding in Watched alone, plus a branch in Update.
        for (const auto& [id, protocol] : Watched())
            DetachWidgetObserver(panel.get(), this, id, protocol);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        const WidgetID id = WidgetIDOf(subject);
        // Only a switch to the true state counts: a radio button being deselected must not start
        // the handling below.
        if (!panel || change != kTrueStateMessage) return;
        if (id == kListLoadWidgetID) {
            ReadListFile(panel.get(), lines_, rows_);
        } else if (std::find(kListFitModeWidgetIDs.begin(), kListFitModeWidgetIDs.end(), id) !=
                   kListFitModeWidgetIDs.end()) {
            // The radio buttons are made exclusive here: choosing the one at index 2 deselects
            // those at 0, 1 and 3.
            for (WidgetID other : kListFitModeWidgetIDs)
                if (other != id) DeselectWidget(panel.get(), other, kFalse);
        } else if (id == kListApplyStyleWidgetID) {
            RunAsStep("findchange", true, [&] { return ApplyListToObjects(panel.get(), rows_); });
            // Closes whether the run succeeded or was rolled back.
            CloseDialog(kFalse);
        } else if (id == kOKButtonWidgetID) {
            RunAsStep("place media", false, [&] { return PlaceMediaFromList(panel.get(), rows_); });
        }
    }

private:
    static std::vector<std::pair<WidgetID, PMIID>> Watched() {
        std::vector<std::pair<WidgetID, PMIID>> w = {
            {kListLoadWidgetID, IID_IBOOLEANCONTROLDATA},
            {kListApplyStyleWidgetID, IID_IBOOLEANCONTROLDATA},
            {kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA}};
        // The radio buttons report through the tri-state protocol, the buttons above through the
        // boolean one; attaching under the other protocol would miss their changes.
        for (WidgetID id : kListFitModeWidgetIDs)
            w.emplace_back(id, IID_ITRISTATECONTROLDATA);
        return w;
    }
    // Every opening starts from an empty field and the first fit mode; the
    // rows loaded before stay.
    static void SetUpWidgets(IPanelControlData* panel) {
        SetWidgetText(panel, kListRowsWidgetID, PMString("", PMString::kDontTranslateDuringCall));
        SelectWidget(panel, kListFitModeWidgetIDs[0], kFalse);
        for (size_t i = 1; i < kListFitModeWidgetIDs.size(); ++i)
            DeselectWidget(panel, kListFitModeWidgetIDs[i], kFalse);
        InitStyleDropDown(panel, kListCharStyleWidgetID, IID_ICHARSTYLETABLE, nullptr);
    }

    K2Vector<WideString> lines_;
    // Replaced by a load that yields lines, and only read by the two runs.
    K2Vector<MediaListRow> rows_;
};

CREATE_PMINTERFACE(MDialogObserver, kMDialogObserverImpl);
