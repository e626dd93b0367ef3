// The vertical-ruby panel's observer: mode 0 and all stories whenever it
// attaches; the apply button runs as one step "Vruby".

#include "chinese/VerticalRuby.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/UIDriver.h"
#include "plugin/ImplementationList.h"

namespace {
// These arrays define the two radio groups for selecting, attaching, detaching and updating. Their
// lengths are passed by hand as 3 and 2, so a new button means changing those counts too.
constexpr WidgetID kModes[] = {kVRubyMode1WidgetID, kVRubyMode0WidgetID, kVRubyMode2WidgetID};
constexpr WidgetID kScopes[] = {kVRubyAllStoriesWidgetID, kVRubySelectionWidgetID};
} // namespace

// Keeps no state of its own: the chosen mode and scope live in the widgets, and ApplyVerticalRuby
// reads them back when the button is pressed.
class VRubyPanelObserver : public ActiveSelectionObserver {
public:
    VRubyPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        // The defaults are selected before the widgets are attached below, so these attachments do
        // not report them as user changes.
        SelectOnlyWidget(panel, kVRubyMode0WidgetID, kModes, 3);
        SelectOnlyWidget(panel, kVRubyAllStoriesWidgetID, kScopes, 2);
        AttachWidgetObserver(panel, this, kVRubyApplyWidgetID, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kModes)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kScopes)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    // Mirrors AutoAttach: each widget must be detached with the same protocol it was attached
    // with.
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        DetachWidgetObserver(panel, this, kVRubyApplyWidgetID, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kModes)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kScopes)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        const WidgetID id = WidgetIDOf(subject);
        if (panel && id != WidgetID()) {
            // Both groups are offered the change, and the widget's ID tells which of them it
            // concerns.
            UpdateRadioGroup(panel, id, change, kModes, 3);
            UpdateRadioGroup(panel, id, change, kScopes, 2);
            if (id == kVRubyApplyWidgetID && change == kTrueStateMessage) {
                // The result of ApplyVerticalRuby goes back to the sequence runner, so a failure
                // or a cancelled progress bar reaches it as non-zero. The press is then finished
                // here, while other changes go on to the base class.
                RunInAbortableSequence([&] { return ApplyVerticalRuby(panel); },
                                       PMString("Vruby", PMString::kDontTranslateDuringCall));
                return;
            }
        }
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
    }
};

CREATE_PMINTERFACE(VRubyPanelObserver, kVRubyPanelObserverImpl);
