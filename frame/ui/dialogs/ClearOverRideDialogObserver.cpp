// The clear-overrides dialog: a kind's check box enables its style list, and
// OK clears the overrides of the styles ticked in the enabled lists as one
// undoable step "clear override".

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "plugin/ImplementationList.h"
#include "styles/StyleServices.h"

#include "frame/FrameIDs.h"
#include <algorithm>

namespace {

// Supplies the word that ReportFailedKind puts into its message, so a new kind needs a case here
// as well.
const char* KindInWords(OverrideKind kind) {
    switch (kind) {
    case OverrideKind::kParagraph:
        return "paragraph";
    case OverrideKind::kCharacter:
        return "character";
    case OverrideKind::kTable:
        return "table";
    case OverrideKind::kCell:
        return "cell";
    case OverrideKind::kObject:
        return "object";
    }
    // Reached only for a value outside the cases above; the message then names no kind.
    return "";
}

void ReportFailedKind(OverrideKind kind) {
    ShowInfoAlert(PMString(std::string("The overrides of the chosen ") + KindInWords(kind) +
                               " styles could not be cleared (or the clearing was "
                               "cancelled), so nothing was changed",
                           PMString::kDontTranslateDuringCall));
}

} // namespace

// Watching, enabling and clearing all walk the same ClearOverrideKinds() table, which pairs each
// kind with its check box and list. The order of that table is also the order in which kinds enter
// the request.
class ClearOverRideDialogObserver : public WatchingDialogObserver {
protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> widgets;
        for (const auto& kind : ClearOverrideKinds())
            widgets.emplace_back(kind.checkBox, IID_ITRISTATECONTROLDATA);
        widgets.emplace_back(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
        return widgets;
    }
    void SetUpWidgets(IPanelControlData* panel) override {
        UpdateAndInvalidateView(InterfacePtr<IControlView>(this, IID_ICONTROLVIEW).get());
        FillClearOverrideLists(this, panel);
    }
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        const auto& kinds = ClearOverrideKinds();
        // Maps the changed check box back to its table row, which gives the list to enable or
        // disable.
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const auto& k) { return k.checkBox == id; });
        if (kind != kinds.end()) {
            if (change == kTrueStateMessage)
                EnableWidget(panel, kind->list);
            else
                DisableWidget(panel, kind->list);
            return;
        }
        // Checked last and only for the pressed state, so other messages from the OK button clear
        // nothing.
        if (id == kOKButtonWidgetID && change == kTrueStateMessage) ClearTickedKinds(panel);
    }

private:
    // Gathers the whole request first and runs it in a single call, so that all ticked kinds
    // succeed or fail together.
    static void ClearTickedKinds(IPanelControlData* panel) {
        ClearOverridesRequest request;
        for (const auto& kind : ClearOverrideKinds()) {
            // Styles still ticked in the list of a kind that was switched off again are left out
            // here.
            if (!IsWidgetSelected(panel, kind.checkBox)) continue;
            // A UIDList belongs to one database, so each kind starts with its own empty list,
            // which is then moved into the request.
            UIDList chosen(GetDatabaseOrFront(nullptr));
            CollectChosenStyles(panel, kind.list, chosen);
            request.kinds.emplace_back(kind.kind, std::move(chosen));
        }
        // The starting value is only a placeholder; it is read solely when the call does not
        // return kSuccess.
        OverrideKind failed = OverrideKind::kParagraph;
        if (RunClearOverrides(request, &failed) != kSuccess) ReportFailedKind(failed);
    }
};

CREATE_PMINTERFACE(ClearOverRideDialogObserver, kClearOverRideDialogObserverImpl);
