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

constexpr int32 kRadioCount = 3;

// Widgets lined up at attach: each first one moves to the second's left edge.
constexpr std::pair<uint32, uint32> kAlignedColumns[] = {{1093, 1021}, {1094, 1023}, {1095, 1025},
                                                         {1076, 1021}, {1078, 1023}, {1079, 1025},
                                                         {1080, 1026}, {1081, 1027}};

InterfacePtr<ISubject> SessionSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

} // namespace

class TextChangePanelObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        if (InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW); view)
            UpdateAndInvalidateView(view);
        InitTextTransformWidgets(panel);
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { AttachWidgetObserver(panel, this, id, protocol); });
        if (auto subject = SessionSubject()) AttachToSubject(this, subject, IID_IACTIVECONTEXT);
        WatchFrontDocument();
    }

    void AutoDetach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { DetachWidgetObserver(panel, this, id, protocol); });
        if (auto subject = SessionSubject()) DetachFromSubject(this, subject, IID_IACTIVECONTEXT);
        StopWatchingDocument();
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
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
        const WidgetID id = qhost::ui::WidgetIDOf(subject);
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            if (id == TransformGroupWidget(k, kGroupCheckBox)) return ToggleGroup(panel, k);
            for (int16 j = 0; j < kRadioCount; ++j)
                if (id == TransformGroupWidget(k, kGroupFirstRadio + j))
                    return ChooseKind(panel, k, j);
        }
        if (change != kTrueStateMessage) return;
        if (id == kTextTransformApplyWidgetID) {
            ApplyTextTransform(panel);
        } else if (id == kTextTransformCloseWidgetID) {
            HidePanel(kTextTransformPanelWidgetID);
        }
    }

    const TextTransformState& State() const { return state_; }

private:
    template <class F> static void ForEachObservedWidget(F f) {
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            f(TransformGroupWidget(k, kGroupCheckBox), IID_ITRISTATECONTROLDATA);
            for (int32 j = 0; j < kRadioCount; ++j)
                f(TransformGroupWidget(k, kGroupFirstRadio + j), IID_ITRISTATECONTROLDATA);
        }
        f(kTextTransformApplyWidgetID, IID_IBOOLEANCONTROLDATA);
        f(kTextTransformCloseWidgetID, IID_IBOOLEANCONTROLDATA);
    }

    void InitTextTransformWidgets(IPanelControlData* panel) {
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            DeselectWidget(panel, TransformGroupWidget(k, kGroupCheckBox), kFalse);
            DisableWidget(panel, TransformGroupWidget(k, kGroupContainer));
            SelectWidget(panel, TransformGroupWidget(k, kGroupFirstRadio), kFalse);
            for (int32 j = 1; j < kRadioCount; ++j)
                DeselectWidget(panel, TransformGroupWidget(k, kGroupFirstRadio + j), kFalse);
        }
        for (int32 k : {4, 5}) {
            SetWidgetValue(panel, TransformGroupWidget(k, kGroupStart), 0, kFalse);
            SetWidgetValue(panel, TransformGroupWidget(k, kGroupEnd), 0, kFalse);
        }
        InitSwatchDropdowns(panel);
        state_ = {};
        for (const auto& [moved, guide] : kAlignedColumns)
            AlignWidgetLeftEdges(panel, WidgetID(kQuorvanePrefix + moved),
                                 WidgetID(kQuorvanePrefix + guide));
    }

    static void InitSwatchDropdowns(IPanelControlData* panel) {
        InitSwatchDropdown(panel, TransformGroupWidget(kColorGroup, kGroupStart), 0);
        InitSwatchDropdown(panel, TransformGroupWidget(kColorGroup, kGroupEnd), 0);
    }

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
        watched_ = subject;
    }

    void StopWatchingDocument() {
        if (watched_) DetachFromSubject(this, watched_, IID_IDOCUMENTCHANGED);
        watched_.reset();
    }

    void ToggleGroup(IPanelControlData* panel, int32 k) {
        const bool on = !state_.enabled[k];
        state_.enabled[k] = on;
        if (on) {
            SelectWidget(panel, TransformGroupWidget(k, kGroupCheckBox), kFalse);
            EnableWidget(panel, TransformGroupWidget(k, kGroupContainer));
        } else {
            DeselectWidget(panel, TransformGroupWidget(k, kGroupCheckBox), kFalse);
            DisableWidget(panel, TransformGroupWidget(k, kGroupContainer));
        }
    }

    void ChooseKind(IPanelControlData* panel, int32 k, int16 j) {
        state_.kind[k] = j;
        for (int16 r = 0; r < kRadioCount; ++r) {
            const WidgetID radio = TransformGroupWidget(k, kGroupFirstRadio + r);
            if (r == j)
                SelectWidget(panel, radio, kFalse);
            else
                DeselectWidget(panel, radio, kFalse);
        }
    }

    // The swatches made for the characters are not news to the panel itself.
    void ApplyTextTransform(IPanelControlData* panel) {
        const bool watching = watched_ != nullptr;
        StopWatchingDocument();
        RunInAbortableSequence([&] { return TransformSelectedText(state_, panel); },
                               PMString("Text TransForm", PMString::kDontTranslateDuringCall));
        if (watching) WatchFrontDocument();
    }

    TextTransformState state_;
    InterfacePtr<ISubject> watched_;
};

CREATE_PMINTERFACE(TextChangePanelObserver, kTextChangePanelObserverImpl);
