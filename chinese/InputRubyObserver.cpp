// The typed-ruby panel's observer: resets the position radios on attach and
// runs each button as one step "Ruby".

#include "chinese/TypedRuby.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/UIDriver.h"
#include "plugin/ImplementationList.h"

namespace {

constexpr WidgetID kButtons[] = {kInputRubyInsertWidgetID, kInputRubyApplyWidgetID,
                                 kInputRubyBracketWidgetID};
// The literal 3 passed with this array to SelectOnlyWidget and UpdateRadioGroup must match its
// length, so a new radio means changing both calls.
constexpr WidgetID kPlaces[] = {kInputRubyBeforeWidgetID, kInputRubyAfterWidgetID,
                                kInputRubyReplaceWidgetID};

} // namespace

class InputRubyObserver : public ActiveSelectionObserver {
public:
    InputRubyObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        // Set before the radios are attached below, so this reset does not reach Update through
        // those attachments.
        SelectOnlyWidget(panel, kInputRubyAfterWidgetID, kPlaces, 3);
        for (WidgetID id : kButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
        // Radios are watched through their tri-state data and buttons through their boolean data;
        // AutoDetach must name the same protocol for each widget.
        for (WidgetID id : kPlaces)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        // Asks for the panel directly instead of through ShownPanel as AutoAttach does, so
        // detaching does not hinge on that helper's answer.
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        for (WidgetID id : kButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kPlaces)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        const WidgetID id = WidgetIDOf(subject);
        if (!panel || id == WidgetID()) return;
        // Comes before the message test below, so the radio group sees each change and not just
        // kTrueStateMessage.
        UpdateRadioGroup(panel, id, change, kPlaces, 3);
        // A radio that turns on gets past this test too, but its ID matches none of the three
        // buttons, so no step is started.
        if (change != kTrueStateMessage) return;
        if (id == kInputRubyInsertWidgetID) Run([&] { return InsertTypedPinyin(panel); });
        if (id == kInputRubyApplyWidgetID) Run([&] { return ApplyTypedRuby(panel); });
        if (id == kInputRubyBracketWidgetID) Run([&] { return InsertBracketedPinyin(panel); });
    }

private:
    // The lambdas in Update hold the local panel by reference, so the work has to finish before
    // Update returns.
    static void Run(const SequenceHandler& work) {
        RunInAbortableSequence(work, PMString("Ruby", PMString::kDontTranslateDuringCall));
    }
};

CREATE_PMINTERFACE(InputRubyObserver, kInputRubyObserverImpl);
