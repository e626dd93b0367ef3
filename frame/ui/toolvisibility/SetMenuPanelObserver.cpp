// The tool-visibility panel's observer: fills the list when the panel opens and
// handles the show-all, hide-all and close buttons.

#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "plugin/ImplementationList.h"

namespace {
// AutoAttach and AutoDetach both walk this array, so a button added here is attached and detached
// together; Update still needs a branch for it.
constexpr WidgetID kButtons[] = {kSetMenuCloseButtonWidgetID, kSetMenuShowAllButtonWidgetID,
                                 kSetMenuHideAllButtonWidgetID};
}

class SetMenuPanelObserver : public ActiveSelectionObserver {
public:
    SetMenuPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    // The list is filled before the buttons are observed. Without a control view or panel data
    // neither step happens.
    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!view || !panel) return;
        UpdateAndInvalidateView(view);
        FillToolVisibilityList(panel);
        for (WidgetID id : kButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        // Must name the same protocol as AutoAttach, or the attachment made there would not be
        // matched.
        for (WidgetID id : kButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        // The base class sees each change first, including those dropped just below.
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        // Only a switch to the true state counts as a press, so a button falling back to false
        // does not run its action a second time.
        if (change != kTrueStateMessage) return;
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        const WidgetID id = WidgetIDOf(subject);
        if (id == kSetMenuShowAllButtonWidgetID) {
            // Show all and hide all rewrite the flags only; the names and their order stay.
            ShowAllTools(panel);
        } else if (id == kSetMenuHideAllButtonWidgetID) {
            HideAllTools(panel);
        } else if (id == kSetMenuCloseButtonWidgetID) {
            // Hiding does nothing when the panel is not shown, and the dialog is opened in either
            // case.
            HidePanel(kSetMenuPanelWidgetID);
            OpenDialogFromResource(kAfterSetMenuDialogResource, kQuorvanePluginID, 2);
        }
    }
};

CREATE_PMINTERFACE(SetMenuPanelObserver, kSetMenuPanelObserverImpl);
