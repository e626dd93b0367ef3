// The text transform panel's observer: switches groups on and off, keeps
// each group's kind, and applies the series in one step "Text TransForm".

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/command/ISubject.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/SessionIDs.h"
#include "host/ui/UIDriver.h"
#include "items/textchange/TextTransform.h"
#include "plugin/ImplementationList.h"

namespace {

// A radio's position in its group is the kind it sets: 0, 1 or 2.
constexpr int32 kRadioCount = 3;

// Widgets lined up at attach: each first one moves to the second's left edge.
constexpr std::pair<WidgetID, WidgetID> kAlignedColumns[] = {
    {kTextTransformStartTextWidgetID, kTextTransformSizeStartTextWidgetID},
    {kTextTransformEndTextWidgetID, kTextTransformSizeEndTextWidgetID},
    {kTextTransformOrderTextWidgetID, kTextTransformSizeForwardRadioWidgetID},
    {kTextTransformColourStartSwatchWidgetID, kTextTransformSizeStartTextWidgetID},
    {kTextTransformColourEndSwatchWidgetID, kTextTransformSizeEndTextWidgetID},
    {kTextTransformColourForwardRadioWidgetID, kTextTransformSizeForwardRadioWidgetID},
    {kTextTransformColourBackwardRadioWidgetID, kTextTransformSizeBackwardRadioWidgetID},
    {kTextTransformColourRandomRadioWidgetID, kTextTransformSizeRandomRadioWidgetID}};

// Changes of the active document are heard on the session's subject. The result can be null, so
// both callers test it.
InterfacePtr<ISubject> SessionSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

} // namespace

// Listens to three sources through one Update: the panel's own widgets, the session for a change
// of the active document, and the front document for new swatches. Clicks change state_, which is
// the record that Apply works from; the widgets are set to match it. The start and end values are
// not kept in state_ but read from the fields when Apply runs. watched_ is the one document
// subject attached at a time, and must be detached before another takes its place.
class TextChangePanelObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        if (InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW); view)
            UpdateAndInvalidateView(view);
        // The widgets get their starting values before they are observed, so these settings do not
        // come back through Update as clicks.
        InitTextTransformWidgets(panel);
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { AttachWidgetObserver(panel, this, id, protocol); });
        if (auto subject = SessionSubject()) AttachToSubject(this, subject, IID_IACTIVECONTEXT);
        // With no front document this attaches nothing; FollowFrontDocument attaches once one
        // becomes active.
        WatchFrontDocument();
    }

    void AutoDetach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        // Uses the same widget list as AutoAttach, so a widget added to ForEachObservedWidget is
        // both attached and detached.
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { DetachWidgetObserver(panel, this, id, protocol); });
        if (auto subject = SessionSubject()) DetachFromSubject(this, subject, IID_IACTIVECONTEXT);
        StopWatchingDocument();
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        // The protocol tells the sources apart. The two subjects that are not widgets must be
        // dealt with first, because the code below takes the subject for a widget and asks for its
        // ID.
        if (protocol == IID_IACTIVECONTEXT) {
            if (change == kActiveDocumentChangedMessage) FollowFrontDocument(panel);
            return;
        }
        if (protocol == IID_IDOCUMENTCHANGED) {
            // New swatches elsewhere: the drop-downs list the document's swatches.
            if (change == kNewColorCmdBoss || change == kAddSwatchCmdBoss)
                InitSwatchDropdowns(panel);
            return;
        }
        const WidgetID id = WidgetIDOf(subject);
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            // Check boxes and radios are handled whatever the change says, since switching off
            // counts as a click too. Only the two buttons below wait for the true state.
            if (id == GroupWidgets(k).checkBox) return ToggleGroup(panel, k);
            for (int16 j = 0; j < kRadioCount; ++j)
                if (id == GroupWidgets(k).Radio(j)) return ChooseKind(panel, k, j);
        }
        if (change != kTrueStateMessage) return;
        if (id == kTextTransformApplyWidgetID) {
            ApplyTextTransform(panel);
        } else if (id == kTextTransformCloseWidgetID) {
            HidePanel(kTextTransformPanelWidgetID);
        }
    }

    // Gives the live state, which later clicks go on changing.
    const TextTransformState& State() const { return state_; }

private:
    // Calls f with the ID and protocol of each observed widget: per group a check box and three
    // radios, then the two buttons, 8 * 4 + 2 = 34 calls.
    template <class F> static void ForEachObservedWidget(F f) {
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            f(GroupWidgets(k).checkBox, IID_ITRISTATECONTROLDATA);
            for (int32 j = 0; j < kRadioCount; ++j)
                f(GroupWidgets(k).Radio(j), IID_ITRISTATECONTROLDATA);
        }
        f(kTextTransformApplyWidgetID, IID_IBOOLEANCONTROLDATA);
        f(kTextTransformCloseWidgetID, IID_IBOOLEANCONTROLDATA);
    }

    // Puts the panel in the state that an empty TextTransformState describes: groups off,
    // containers disabled, first radio chosen. The widgets and state_ must be reset together,
    // because ToggleGroup flips state_ without asking the check box.
    void InitTextTransformWidgets(IPanelControlData* panel) {
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            DeselectWidget(panel, GroupWidgets(k).checkBox, kFalse);
            DisableWidget(panel, GroupWidgets(k).container);
            SelectWidget(panel, GroupWidgets(k).Radio(0), kFalse);
            for (int32 j = 1; j < kRadioCount; ++j)
                DeselectWidget(panel, GroupWidgets(k).Radio(j), kFalse);
        }
        // Groups 4 and 5 are tracking and baseline shift; they start at 0, meaning no change. The
        // other numeric fields are not set here.
        for (int32 k : {4, 5}) {
            SetWidgetValue(panel, GroupWidgets(k).start, 0, kFalse);
            SetWidgetValue(panel, GroupWidgets(k).end, 0, kFalse);
        }
        InitSwatchDropdowns(panel);
        state_ = {};
        for (const auto& [moved, guide] : kAlignedColumns)
            AlignWidgetLeftEdges(panel, moved, guide);
    }

    static void InitSwatchDropdowns(IPanelControlData* panel) {
        InitSwatchDropdown(panel, GroupWidgets(kColorGroup).start, 0);
        InitSwatchDropdown(panel, GroupWidgets(kColorGroup).end, 0);
    }

    // The old document is let go first, because WatchFrontDocument overwrites watched_ and the
    // earlier attachment could then no longer be detached. The drop-downs are refilled since
    // swatch UIDs belong to one document.
    void FollowFrontDocument(IPanelControlData* panel) {
        StopWatchingDocument();
        if (GetFrontDocument()) {
            InitSwatchDropdowns(panel);
            WatchFrontDocument();
        } else {
            HidePanel(kTextTransformPanelWidgetID);
        }
    }

    void WatchFrontDocument() {
        InterfacePtr<ISubject> subject(GetFrontDocument(), IID_ISUBJECT);
        if (!subject) return;
        AttachToSubject(this, subject, IID_IDOCUMENTCHANGED);
        // Keeping the subject itself lets StopWatchingDocument detach from the right document even
        // after another has come to the front.
        watched_ = subject;
    }

    // May be called when nothing is watched; resetting watched_ also makes a second call harmless.
    void StopWatchingDocument() {
        if (watched_) DetachFromSubject(this, watched_, IID_IDOCUMENTCHANGED);
        watched_.reset();
    }

    // Flips the recorded state and then sets the check box from it, so the two agree whatever the
    // click left in the widget. The kind and the field values survive switching a group off.
    void ToggleGroup(IPanelControlData* panel, int32 k) {
        const bool on = !state_.enabled[k];
        state_.enabled[k] = on;
        if (on) {
            SelectWidget(panel, GroupWidgets(k).checkBox, kFalse);
            EnableWidget(panel, GroupWidgets(k).container);
        } else {
            DeselectWidget(panel, GroupWidgets(k).checkBox, kFalse);
            DisableWidget(panel, GroupWidgets(k).container);
        }
    }

    // Sets all three radios, not just the clicked one. A click on the radio already chosen
    // therefore selects it again instead of leaving the group with none.
    void ChooseKind(IPanelControlData* panel, int32 k, int16 j) {
        state_.kind[k] = j;
        for (int16 r = 0; r < kRadioCount; ++r) {
            const WidgetID radio = GroupWidgets(k).Radio(r);
            if (r == j)
                SelectWidget(panel, radio, kFalse);
            else
                DeselectWidget(panel, radio, kFalse);
        }
    }

    // The swatches made for the characters are not news to the panel itself.
    void ApplyTextTransform(IPanelControlData* panel) {
        // Out-of-range values end the run here, before the document is let go or a sequence is
        // begun.
        if (!CheckTransformValues(state_, panel)) return;
        // Remembered because StopWatchingDocument clears watched_. While it is detached, the new
        // swatches do not make Update refill both drop-downs, which could happen once per
        // character.
        const bool watching = watched_ != nullptr;
        StopWatchingDocument();
        RunInAbortableSequence([&] { return TransformSelectedText(state_, panel); },
                               PMString("Text TransForm", PMString::kDontTranslateDuringCall));
        if (watching) WatchFrontDocument();
    }

    TextTransformState state_;
    InterfacePtr<ISubject> watched_;
};

// Adds the class to the plug-in's list while the library loads. The record is not a persistent
// one.
CREATE_PMINTERFACE(TextChangePanelObserver, kTextChangePanelObserverImpl);
