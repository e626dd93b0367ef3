// The hub dialog's observer: fills the tool list when the dialog opens, acts
// on the hub's buttons, and closes the dialog when the last document closes.

#include "frame/FrameIDs.h"
#include "frame/actions/ContextMenuItems.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/script/ScriptBridge.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "styles/StyleServices.h"
#include "toolpanel/HubToolList.h"
#include "toolpanel/ToolPanelIDs.h"
#include "toolpanel/ToolPanelSettings.h"

#include <array>

namespace {

// AutoAttach and AutoDetach both loop over this one list, so the attached and detached buttons
// stay the same set. A new button needs an entry here as well as a branch in ActOnButton; with
// only the branch, the loop never subscribes to it.
constexpr std::array<WidgetID, 7> kHubButtons = {
    kHubPdfButtonWidgetID,      kHubInnerUseButtonWidgetID,
    kHubShopButtonWidgetID,     kHubToolVisibilityButtonWidgetID,
    kHubQrDialogButtonWidgetID, kHubFeedbackButtonWidgetID,
    kHubDownloadButtonWidgetID};

// The result is null when the session's execution context does not offer ISubject, so both callers
// test it before use.
InterfacePtr<ISubject> ActiveContextSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

} // namespace

class zqdDialogObserver : public CDialogObserver {
public:
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;
    ~zqdDialogObserver() override = default;

private:
    void ActOnButton(WidgetID id, bool chineseUI);
};

// The base class attaches first. Without a context subject the method stops there, leaving the
// tool list unfilled and the hub buttons unobserved.
void zqdDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    auto context = ActiveContextSubject();
    if (!context) return;
    AttachToSubject(this, context, IID_IACTIVECONTEXT);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    FillHubToolList(this, panel);
    for (WidgetID id : kHubButtons)
        AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
}

// Mirrors AutoAttach with the same subjects and protocol IDs, since a detach has to name the
// protocol that was used to attach.
void zqdDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    auto context = ActiveContextSubject();
    if (!context) return;
    DetachFromSubject(this, context, IID_IACTIVECONTEXT);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    for (WidgetID id : kHubButtons)
        DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
}

// Context changes and button changes both arrive here, and the protocol tells them apart. The base
// class sees every change first, including those dropped below.
void zqdDialogObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                               void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    const bool chineseUI = IsChineseUILocale();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || change == kTextChangeStateMessage) return;
    if (protocol == IID_IACTIVECONTEXT) {
        // The hub has nothing to work on once the last document is closed.
        if (change == kActiveDocumentChangedMessage && !GetFrontDocument()) CloseOwnDialog(this);
        // Leaves for every context change, even when a document is still open, so that none falls
        // through to the button handling.
        return;
    }
    // The changed subject is the widget itself, so its control view yields the ID to act on. A
    // subject without a control view is ignored.
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    if (view) ActOnButton(view->GetWidgetID(), chineseUI);
}

// An ID that matches no branch does nothing, so changes from other widgets pass through
// harmlessly. Only the tool visibility branch closes the hub.
void zqdDialogObserver::ActOnButton(WidgetID id, bool chineseUI) {
    if (id == kHubShopButtonWidgetID) {
        // The flag marks the address as literal text, keeping it out of the string translation
        // lookup.
        OpenUrlInSafari(PMString(ShopPageAddress(), PMString::kDontTranslateDuringCall));
    } else if (id == kHubToolVisibilityButtonWidgetID) {
        ShowPanel(kQuorvanePluginID, kToolVisibilityPanelResource, kSetMenuPanelWidgetID);
        CloseOwnDialog(this);
    } else if (id == kHubQrDialogButtonWidgetID) {
        OpenPluginDialog(kQrDialogResource, 1);
    } else if (id == kHubFeedbackButtonWidgetID) {
        OpenPluginDialog(kFeedbackDialogResource, 1);
    } else if (id == kHubInnerUseButtonWidgetID) {
        OpenPluginDialog(kInnerUseDialogResource, 1);
    } else if (id == kHubDownloadButtonWidgetID) {
        // The download link is the only action that depends on the interface language.
        OpenUrlInSafari(DownloadLink(chineseUI));
    } else if (id == kHubPdfButtonWidgetID) {
        ExportDocumentToPdf();
    }
}

// Ties the class to its implementation ID, through which the host's object model creates it.
CREATE_PMINTERFACE(zqdDialogObserver, kZqdDialogObserverImpl);
