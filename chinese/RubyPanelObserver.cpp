// The ruby panel's observer: keeps the panel's defaults and its radio
// groups, holds the loaded override lists and runs each button as one step.

#include "chinese/RubyPanel.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/ImplementationList.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"

#include <functional>

namespace {

constexpr WidgetID kButtons[] = {kRubyPerRangeWidgetID, kRubyPerCharWidgetID, kRubyRemoveWidgetID,
                                 kRubyClearListWidgetID, kRubyLoadListWidgetID};

bool InRow(WidgetID id, WidgetID first, int32 count) {
    return id.Get() >= first.Get() && id.Get() < first.Get() + static_cast<uint32>(count);
}

PMString Plain(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// Failure shows "WRONG!" and leaves nothing of the step.
void RunStep(const std::function<int32()>& work, const char* name) {
    RunInAbortableSequence(
        [&] {
            const int32 result = work();
            if (result != kSuccess) CAlert::InformationAlert(Plain("WRONG!"));
            return result;
        },
        Plain(name));
}

} // namespace

class RubyPanelObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        if (firstAttach_) {
            firstAttach_ = kFalse;
            SetDefaults(panel);
        }
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { AttachWidgetObserver(panel, this, id, protocol); });
    }

    void AutoDetach() override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { DetachWidgetObserver(panel, this, id, protocol); });
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel || change != kTrueStateMessage) {
            if (panel) FollowCheckBoxes(panel);
            return;
        }
        const WidgetID id = qhost::ui::WidgetIDOf(subject);
        FollowCheckBoxes(panel);
        if (InRow(id, kRubyFirstFormWidgetID, 4))
            return SelectOne(panel, kRubyFirstFormWidgetID, 4, id);
        if (InRow(id, kRubyFirstScopeWidgetID, 3))
            return SelectOne(panel, kRubyFirstScopeWidgetID, 3, id);
        if (id == kRubyLoadListWidgetID) LoadRubyOverrides(panel, lists_);
        if (id == kRubyClearListWidgetID) ClearRubyOverrides(panel, lists_);
        if (id == kRubyPerRangeWidgetID)
            RunStep([&] { return AddRubyPerRange(panel, lists_); }, "AddRuby");
        if (id == kRubyPerCharWidgetID)
            RunStep([&] { return AddRubyPerChar(panel, lists_); }, "AddRuby");
        if (id == kRubyRemoveWidgetID) RunStep([&] { return RemoveRuby(panel); }, "removeRuby");
    }

private:
    template <class F> static void ForEachObservedWidget(F f) {
        for (WidgetID id : kButtons)
            f(id, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id :
             {kRubyParaStyleCheckWidgetID, kRubyCharStyleCheckWidgetID, kRubyKeepLettersWidgetID,
              kRubyKeepNumbersWidgetID, kRubyKeepPunctuationWidgetID})
            f(id, IID_ITRISTATECONTROLDATA);
        for (int32 i = 0; i < 4; ++i)
            f(NthRubyWidget(kRubyFirstFormWidgetID, i), IID_ITRISTATECONTROLDATA);
        for (int32 i = 0; i < 3; ++i)
            f(NthRubyWidget(kRubyFirstScopeWidgetID, i), IID_ITRISTATECONTROLDATA);
    }

    static void SetDefaults(IPanelControlData* panel) {
        DeselectWidget(panel, kRubyParaStyleCheckWidgetID, kFalse);
        DeselectWidget(panel, kRubyCharStyleCheckWidgetID, kFalse);
        DisableWidget(panel, kRubyParaStyleWidgetID);
        DisableWidget(panel, kRubyCharStyleWidgetID);
        InitStyleDropDown(panel, kRubyCharStyleWidgetID, IID_ICHARSTYLETABLE, nullptr);
        InitStyleDropDown(panel, kRubyParaStyleWidgetID, IID_IPARASTYLETABLE, nullptr);
        SelectOne(panel, kRubyFirstFormWidgetID, 4, kRubyFirstFormWidgetID);
        for (WidgetID id :
             {kRubyKeepLettersWidgetID, kRubyKeepNumbersWidgetID, kRubyKeepPunctuationWidgetID})
            DeselectWidget(panel, id, kFalse);
        SelectOne(panel, kRubyFirstScopeWidgetID, 3, kRubyFirstScopeWidgetID);
    }

    static void SelectOne(IPanelControlData* panel, WidgetID first, int32 count, WidgetID chosen) {
        for (int32 i = 0; i < count; ++i) {
            if (NthRubyWidget(first, i) == chosen)
                SelectWidget(panel, NthRubyWidget(first, i), kFalse);
            else
                DeselectWidget(panel, NthRubyWidget(first, i), kFalse);
        }
    }

    static void FollowCheckBoxes(IPanelControlData* panel) {
        for (auto [check, dropDown] :
             {std::pair{kRubyParaStyleCheckWidgetID, kRubyParaStyleWidgetID},
              std::pair{kRubyCharStyleCheckWidgetID, kRubyCharStyleWidgetID}}) {
            if (IsWidgetSelected(panel, check))
                EnableWidget(panel, dropDown);
            else
                DisableWidget(panel, dropDown);
        }
    }

    bool16 firstAttach_ = kTrue;
    RubyOverrides lists_;
};

CREATE_PMINTERFACE(RubyPanelObserver, kRubyPanelObserverImpl);
