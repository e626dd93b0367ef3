// The help panel's observer: lays the sixteen help buttons out in two columns
// inside a container taller than the visible area, gives the scroll bar the
// content's range and moves the container as the scroll value changes.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

#include <algorithm>

namespace {

constexpr PMReal kContainerLeft = 5, kContainerTop = 5, kContainerRight = 210;
constexpr PMReal kRowPitch = 30, kColumnPitch = 105, kCellWidth = 100, kCellHeight = 25;
// Where the scroll bar starts: its minimum and its value after a layout.
constexpr int32 kScrollStart = 5;

InterfacePtr<ISubject> SessionSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

} // namespace

class HELPPanelObserver : public ActiveSelectionObserver {
public:
    HELPPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void HandleSelectionChanged() override {}
    ~HELPPanelObserver() override = default;

    void LayoutHelpButtons(IPanelControlData* panel);

private:
    void Scroll(IPanelControlData* panel, int32 value);
    int32 scrollValue_ = 0;
};

void HELPPanelObserver::AutoAttach() {
    ActiveSelectionObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    auto context = SessionSubject();
    if (!panel || !context) return;
    AttachToSubject(this, context, IID_IACTIVECONTEXT);
    LayoutHelpButtons(panel);
    AttachWidgetObserver(panel, this, kHelpScrollBarWidgetID, IID_ICOUNTERCONTROLDATA);
    for (WidgetID button : kHelpButtons)
        AttachWidgetObserver(panel, this, button, IID_IBOOLEANCONTROLDATA);
}

void HELPPanelObserver::AutoDetach() {
    ActiveSelectionObserver::AutoDetach();
    auto context = SessionSubject();
    if (!context) return;
    DetachFromSubject(this, context, IID_IACTIVECONTEXT);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    DetachWidgetObserver(panel, this, kHelpScrollBarWidgetID, IID_ICOUNTERCONTROLDATA);
    for (WidgetID button : kHelpButtons)
        DetachWidgetObserver(panel, this, button, IID_IBOOLEANCONTROLDATA);
}

void HELPPanelObserver::LayoutHelpButtons(IPanelControlData* panel) {
    // The stored value is where the scroll bar starts, so that the first
    // scroll moves the content by exactly the bar's change.
    scrollValue_ = kScrollStart;
    IControlView* container = panel->FindWidget(kHelpContainerWidgetID, 9999);
    InterfacePtr<IPanelControlData> buttons(container, IID_IPANELCONTROLDATA);
    if (!container || !buttons) return;
    container->Invalidate(nullptr);
    const int32 n = buttons->Length();
    const int32 rows = n >= 1 ? (n - 1) / 2 + 1 : 1;
    const PMReal contentBottom = rows * kRowPitch;
    container->SetFrame({kContainerLeft, kContainerTop, kContainerRight, contentBottom}, kTrue);
    for (int32 i = 0; i < n; ++i) {
        const PMReal x = (i % 2) * kColumnPitch, y = (i / 2) * kRowPitch;
        buttons->GetWidget(i)->SetFrame({x, y, x + kCellWidth, y + kCellHeight}, kTrue);
    }
    IControlView* bar = panel->FindWidget(kHelpScrollBarWidgetID, 9999);
    InterfacePtr<ICounterControlData> counter(bar, IID_ICOUNTERCONTROLDATA);
    IControlView* visible = panel->FindWidget(kHelpVisibleAreaWidgetID, 9999);
    if (!counter || !visible) return;
    // A visible area taller than the content leaves nothing to scroll: the
    // range closes at its start rather than ending below it.
    const int32 maximum =
        std::max(kScrollStart, static_cast<int32>(contentBottom - visible->GetFrame().Height()));
    counter->SetRange(kScrollStart, maximum);
    counter->SetValue(kScrollStart, kTrue, kFalse);
}

void HELPPanelObserver::Scroll(IPanelControlData* panel, int32 value) {
    if (value == scrollValue_) return;
    if (IControlView* container = panel->FindWidget(kHelpContainerWidgetID, 9999)) {
        const WidgetRect frame = container->GetFrame();
        container->MoveTo(PMPoint(frame.left, frame.top + (scrollValue_ - value)), kTrue);
    }
    scrollValue_ = value;
}

void HELPPanelObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                               void* changedBy) {
    ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!panel) return;
    if (protocol == IID_IACTIVECONTEXT) {
        // With no document left the panel has nothing to help with: the
        // panel manager puts it away.
        if (change == kActiveDocumentChangedMessage && !GetFrontDocument()) {
            ISession* session = GetExecutionContextSession();
            InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
            InterfacePtr<IPanelMgr> panels(app ? app->QueryPanelManager() : nullptr);
            if (panels) panels->HidePanelByWidgetID(WidgetIDOf(this));
        }
        return;
    }
    if (WidgetIDOf(subject) != kHelpScrollBarWidgetID) return;
    InterfacePtr<ICounterControlData> counter(subject, IID_ICOUNTERCONTROLDATA);
    if (counter) Scroll(panel, counter->GetValue());
}

CREATE_PMINTERFACE(HELPPanelObserver, kHELPPanelObserverImpl);
