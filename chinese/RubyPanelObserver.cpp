// The ruby panel's observer: keeps the panel's defaults and its radio
// groups, holds the loaded override lists and runs each button as one step.

#include "chinese/RubyPanel.h"
#include "chinese/RubySelectionWatch.h"
#include "chinese/VerticalRuby.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "plugin/ImplementationList.h"

#include "chinese/ChineseIDs.h"
#include <algorithm>
#include <functional>
#include <span>
#include <tuple>

namespace {

// The push buttons. They are watched through the boolean control protocol, and Update acts on a
// press only when it comes as kTrueStateMessage.
constexpr WidgetID kButtons[] = {kRubyPerRangeWidgetID, kRubyPerCharWidgetID,
                                 kRubyRemoveWidgetID,   kRubyClearListWidgetID,
                                 kRubyLoadListWidgetID, kRubyVerticalPanelWidgetID};

bool InRow(WidgetID id, std::span<const WidgetID> row) {
    return std::find(row.begin(), row.end(), id) != row.end();
}

PMString Plain(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// Failure shows "WRONG!" and leaves nothing of the step.
void RunStep(const std::function<int32()>& work, const char* name) {
    RunInAbortableSequence(
        [&] {
            // A cancelled progress bar also comes back as a failure from the workers, so it raises
            // the same alert before the result is handed to the sequence.
            const int32 result = work();
            if (result != kSuccess) CAlert::InformationAlert(Plain("WRONG!"));
            return result;
        },
        Plain(name));
}

} // namespace

// Links the panel to the workers: notifications come into Update, which refreshes the style lists
// and the scope radios, or hands a button press to the panel functions. The loaded overrides and
// the last chosen styles are kept in members, so detaching and attaching the same observer again
// does not lose them.
class RubyPanelObserver : public ActiveSelectionObserver {
public:
    RubyPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        selection_.Attach(this);
        // The widgets are attached last, so the defaults and the scope set here do not come back
        // to Update through them.
        if (firstAttach_) {
            firstAttach_ = kFalse;
            SetDefaults(panel);
        }
        ScopeFromSelection(panel);
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { AttachWidgetObserver(panel, this, id, protocol); });
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        // Released before the panel is looked up, so the session and the document are let go even
        // when no panel is found.
        selection_.Detach(this);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        ForEachObservedWidget(
            [&](WidgetID id, PMIID protocol) { DetachWidgetObserver(panel, this, id, protocol); });
    }

    // Sorts a notification from the widest to the narrowest: front document, text selection, style
    // list source, then widget. The first three return, so the code after them deals with the
    // remaining widgets only.
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        // A new front document has its own styles and selection, so the watch moves over, both
        // lists are refilled and the scope is set again.
        if (RubySelectionWatch::IsContextChange(change, protocol)) {
            selection_.FollowFront(this);
            RebindStyleList(panel, kRubyCharStyleWidgetID, IID_ICHARSTYLETABLE, charStyle_);
            RebindStyleList(panel, kRubyParaStyleWidgetID, IID_IPARASTYLETABLE, paraStyle_);
            return ScopeFromSelection(panel);
        }
        if (RubySelectionWatch::IsSelectionChange(protocol)) return ScopeFromSelection(panel);
        const WidgetID id = WidgetIDOf(subject);
        if (protocol == IID_IPANELCONTROLDATA) {
            if (id == kRubyCharStyleListSourceWidgetID)
                RebindStyleList(panel, kRubyCharStyleWidgetID, IID_ICHARSTYLETABLE, charStyle_);
            if (id == kRubyParaStyleListSourceWidgetID)
                RebindStyleList(panel, kRubyParaStyleWidgetID, IID_IPARASTYLETABLE, paraStyle_);
            return;
        }
        // Must precede the test for kTrueStateMessage: clearing a check box has to disable its
        // drop-down too, and that is not a change to the true state.
        FollowCheckBoxes(panel);
        if (change != kTrueStateMessage) return;
        if (InRow(id, kRubyFormRadios)) return SelectOne(panel, kRubyFormRadios, id);
        if (InRow(id, kRubyScopeRadios)) return SelectOne(panel, kRubyScopeRadios, id);
        // The panel holds the list field; a chooser left without a choice is no failure.
        if (id == kRubyLoadListWidgetID) std::ignore = LoadRubyOverrides(panel, lists_);
        if (id == kRubyClearListWidgetID) std::ignore = ClearRubyOverrides(panel, lists_);
        if (id == kRubyPerRangeWidgetID)
            RunStep([&] { return AddRubyPerRange(panel, lists_); }, "AddRuby");
        if (id == kRubyPerCharWidgetID)
            RunStep([&] { return AddRubyPerChar(panel, lists_); }, "AddRuby");
        if (id == kRubyRemoveWidgetID) RunStep([&] { return RemoveRuby(panel); }, "removeRuby");
        if (id == kRubyVerticalPanelWidgetID)
            ShowPanel(kQuorvanePluginID, kVRubyPanelResource, kVRubyPanelWidgetID);
    }

private:
    // The one list of watched widgets, walked by both attaching and detaching, so each attachment
    // has its matching detachment. A new widget must be added here with the protocol it reports
    // through, or Update is not told of it.
    template <class F> static void ForEachObservedWidget(F f) {
        // Any change of these rebuilds the character or the paragraph style list.
        f(kRubyCharStyleListSourceWidgetID, IID_IPANELCONTROLDATA);
        f(kRubyParaStyleListSourceWidgetID, IID_IPANELCONTROLDATA);
        for (WidgetID id : kButtons)
            f(id, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id :
             {kRubyParaStyleCheckWidgetID, kRubyCharStyleCheckWidgetID, kRubyKeepLettersWidgetID,
              kRubyKeepNumbersWidgetID, kRubyKeepPunctuationWidgetID})
            f(id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kRubyFormRadios)
            f(id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kRubyScopeRadios)
            f(id, IID_ITRISTATECONTROLDATA);
    }

    // Runs at the first attach only, so later attaches keep what the user set. The style
    // drop-downs start disabled to agree with their cleared check boxes, and no remembered style
    // is passed to them.
    static void SetDefaults(IPanelControlData* panel) {
        DeselectWidget(panel, kRubyParaStyleCheckWidgetID, kFalse);
        DeselectWidget(panel, kRubyCharStyleCheckWidgetID, kFalse);
        DisableWidget(panel, kRubyParaStyleWidgetID);
        DisableWidget(panel, kRubyCharStyleWidgetID);
        InitStyleDropDown(panel, kRubyCharStyleWidgetID, IID_ICHARSTYLETABLE, nullptr);
        InitStyleDropDown(panel, kRubyParaStyleWidgetID, IID_IPARASTYLETABLE, nullptr);
        SelectOne(panel, kRubyFormRadios, kRubyLowerPinyinRadioWidgetID);
        for (WidgetID id :
             {kRubyKeepLettersWidgetID, kRubyKeepNumbersWidgetID, kRubyKeepPunctuationWidgetID})
            DeselectWidget(panel, id, kFalse);
        SelectOne(panel, kRubyScopeRadios, kRubyDocumentRadioWidgetID);
    }

    // Walks the whole row so that one radio ends up on; an id outside the row would turn them all
    // off.
    static void SelectOne(IPanelControlData* panel, std::span<const WidgetID> row,
                          WidgetID chosen) {
        for (WidgetID id : row) {
            if (id == chosen)
                SelectWidget(panel, id, kFalse);
            else
                DeselectWidget(panel, id, kFalse);
        }
    }

    // Sets both drop-downs from their check boxes whichever widget changed, so Update can call it
    // without looking at the id.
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

    // The selection scopes need a text selection: a range enables both, a
    // caret the story scope, no text neither (a disabled one keeps its state).
    static void ScopeFromSelection(IPanelControlData* panel) {
        UIDRef story;
        const TextRange range = GetSelectedTextRange(&story);
        const WidgetID storyScope = kRubyStoryRadioWidgetID;
        const WidgetID selectionScope = kRubySelectionRadioWidgetID;
        // A story without a database means no text is selected; the range says nothing then, so
        // this is tested before it.
        if (!story.GetDataBase()) {
            DisableWidget(panel, storyScope);
            DisableWidget(panel, selectionScope);
        } else if (range.end > range.start) {
            EnableWidget(panel, storyScope);
            EnableWidget(panel, selectionScope);
        } else {
            EnableWidget(panel, storyScope);
        }
    }

    // Lists the front document's styles again, keeping the one chosen.
    static void RebindStyleList(IPanelControlData* panel, WidgetID dropDown, PMIID table,
                                UID& remembered) {
        // Read before InitStyleDropDown refills the list. When nothing valid is chosen at the
        // moment, the earlier choice stays remembered and is offered again; with neither, null is
        // passed.
        const UID chosen = GetStyleDropDownSelection(panel, dropDown);
        if (chosen.IsValid()) remembered = chosen;
        InitStyleDropDown(panel, dropDown, table, remembered.IsValid() ? &remembered : nullptr);
    }

    bool16 firstAttach_ = kTrue;
    // Last valid choice of each style list, carried across refills.
    UID charStyle_, paraStyle_;
    RubyOverrides lists_;
    RubySelectionWatch selection_;
};

CREATE_PMINTERFACE(RubyPanelObserver, kRubyPanelObserverImpl);
