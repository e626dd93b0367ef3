// The Chinese index dialog's observer: keeps the level widgets consistent
// while the user sets the index up, builds the index on OK and deletes it from
// the delete button, each as one named step that is rolled back on failure.

#include "chinese/ChineseIndexIDs.h"
#include "chinese/ChineseServices.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

#include "frame/FrameIDs.h"
#include <string>

using namespace chineseindex;

namespace {

// Marks the text as not to be translated, so the literal and composed strings here appear as
// written.
PMString Text(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// There is no range check, so level must be 0 to 3, as in the loops of this code.
WidgetID At(const LevelWidgets& ids, size_t level) {
    return ids[level];
}

// Puts all four levels into one consistent starting state. It sets the enabled states directly, so
// they have to agree with what WidgetChanged would produce for the same selections: the character
// style box is on and its list enabled, the paragraph style box is off and its list disabled.
void SetDefaults(IPanelControlData* panel) {
    for (size_t l = 0; l < 4; ++l) {
        SelectWidget(panel, At(kByCharStyle, l), kFalse);
        DeselectWidget(panel, At(kByParaStyle, l), kFalse);
        // The first level has no switch or group to turn off, hence the l > 0 tests here, below
        // and in ForWatchedWidgets.
        if (l > 0) DeselectWidget(panel, At(kLevelSwitch, l), kFalse);
        for (const LevelWidgets* ids : {&kCharStyle, &kReferenceCharStyle})
            InitStyleDropDown(panel, At(*ids, l), IID_ICHARSTYLETABLE, nullptr);
        for (const LevelWidgets* ids : {&kParaStyle, &kReferenceParaStyle})
            InitStyleDropDown(panel, At(*ids, l), IID_IPARASTYLETABLE, nullptr);
        // Entry 0 needs none of the extra reference widgets in UpdateReferenceWidgets, which is
        // why they are all disabled below.
        SelectDropdownIndex(panel, At(kReferenceType, l), 0);
        SetWidgetText(panel, At(kCount, l), Text("0"));
        EnableWidget(panel, At(kCharStyle, l));
        for (const LevelWidgets* ids : {&kParaStyle, &kReferenceParaStyle, &kReferenceParaCompanion,
                                        &kCountCompanion, &kCount})
            DisableWidget(panel, At(*ids, l));
        // Levels 1 to 3 start with their switch off, so their groups start disabled to match.
        if (l > 0) DisableWidget(panel, At(kLevelGroup, l));
    }
}

// The widgets the observer listens to, with the protocol of each.
template <class F> void ForWatchedWidgets(F f) {
    // Four levels give 4 x 3 widgets plus three level switches, so 15 here and 17 with the two
    // buttons below. A widget left out of this list gets no branch run in WidgetChanged.
    for (size_t l = 0; l < 4; ++l) {
        f(At(kReferenceType, l), IID_IDROPDOWNLISTCONTROLLER);
        f(At(kByCharStyle, l), IID_ITRISTATECONTROLDATA);
        f(At(kByParaStyle, l), IID_ITRISTATECONTROLDATA);
        if (l > 0) f(At(kLevelSwitch, l), IID_ITRISTATECONTROLDATA);
    }
    f(kChineseIndexDeleteButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    f(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}

void SetEnabled(IPanelControlData* panel, WidgetID id, bool on) {
    if (on)
        EnableWidget(panel, id);
    else
        DisableWidget(panel, id);
}

// The level (0-based) whose widget of this table the id is, or -1.
int32 LevelOf(const LevelWidgets& ids, WidgetID id) {
    // The IsValid test keeps an unused table slot from matching an id that is itself invalid.
    for (size_t l = 0; l < 4; ++l)
        if (ids[l].IsValid() && ids[l] == id) return static_cast<int32>(l);
    // WidgetChanged tests for l >= 0, so -1 sends it on to the next table.
    return -1;
}

// Disables all four dependent widgets first and then enables the pair the chosen entry needs.
// Changing from entry 2 to entry 6 therefore turns the paragraph style pair off and the count pair
// on, without knowing the previous entry.
void UpdateReferenceWidgets(IPanelControlData* panel, size_t l) {
    for (const LevelWidgets* ids :
         {&kReferenceParaCompanion, &kReferenceParaStyle, &kCountCompanion, &kCount})
        DisableWidget(panel, At(*ids, l));
    const int32 entry = GetDropdownIndex(panel, At(kReferenceType, l));
    // Entries are matched by position, so reordering the drop-down list means changing these
    // numbers too. Entries other than 2, 6 and 7 leave all four widgets disabled.
    if (entry == 2) {
        EnableWidget(panel, At(kReferenceParaCompanion, l));
        EnableWidget(panel, At(kReferenceParaStyle, l));
    } else if (entry == 6 || entry == 7) {
        EnableWidget(panel, At(kCountCompanion, l));
        EnableWidget(panel, At(kCount, l));
    }
}

// A level switch changed: its group follows it, and the levels above and
// below follow so that the chosen levels stay contiguous.
void UpdateLevelSwitch(IPanelControlData* panel, size_t l, bool on) {
    // Only the group of level l is set here; the groups of other levels are set when WidgetChanged
    // runs for their own switches.
    SetEnabled(panel, At(kLevelGroup, l), on);
    if (on) {
        // Starts at 1 because level 0 has no switch. Switching on level 3 selects levels 1 and 2
        // if they are off.
        for (size_t upper = 1; upper < l; ++upper)
            if (!IsWidgetSelected(panel, At(kLevelSwitch, upper)))
                SelectWidget(panel, At(kLevelSwitch, upper), kTrue);
    } else {
        // Switching off level 1 also clears levels 2 and 3, since a deeper level may not stay on
        // beneath a gap.
        for (size_t deeper = l + 1; deeper < 4; ++deeper)
            if (IsWidgetSelected(panel, At(kLevelSwitch, deeper)))
                DeselectWidget(panel, At(kLevelSwitch, deeper), kTrue);
    }
}

} // namespace

// The base class is given the widgets to watch, the starting state and the reaction to a change.
// No state is kept between calls: the widgets themselves hold the user's choices until OK reads
// them.
class ChineseIndexDialogObserver : public WatchingDialogObserver {
protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> out;
        ForWatchedWidgets([&](WidgetID id, PMIID protocol) { out.push_back({id, protocol}); });
        return out;
    }
    void SetUpWidgets(IPanelControlData* panel) override { SetDefaults(panel); }
    // Finds the widget's role by looking its id up in one level table after another, then among
    // the buttons. Each l is valid only for its own branch and hides the one tested before it.
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        // Every message other than kTrueStateMessage counts as off. The reference type branch
        // ignores this flag and reads the drop-down again instead.
        const bool on = change == kTrueStateMessage;
        if (int32 l = LevelOf(kByCharStyle, id); l >= 0)
            SetEnabled(panel, At(kCharStyle, static_cast<size_t>(l)), on);
        else if (int32 l = LevelOf(kByParaStyle, id); l >= 0)
            SetEnabled(panel, At(kParaStyle, static_cast<size_t>(l)), on);
        else if (int32 l = LevelOf(kLevelSwitch, id); l >= 0)
            UpdateLevelSwitch(panel, static_cast<size_t>(l), on);
        else if (int32 l = LevelOf(kReferenceType, id); l >= 0)
            UpdateReferenceWidgets(panel, static_cast<size_t>(l));
        else if (id == kChineseIndexDeleteButtonWidgetID && on)
            DeleteIndex();
        else if (id == kOKButtonWidgetID && on)
            RunInAbortableSequence([&panel]() { return BuildChineseIndex(panel); },
                                   Text("Chinese Index"));
    }

private:
    // Handles three outcomes: nothing to delete, topics deleted, and nothing deleted despite
    // topics being there. Each shows one message and then closes the dialog.
    void DeleteIndex() {
        // Nothing to delete leaves no step in the user's undo history.
        if (CountChineseIndexTopics() == 0) {
            ShowInfoAlert(Text("The document has no index topics to delete."));
            CloseDialog();
            return;
        }
        // Filled through the pointer inside the step and read after it. A count of 12 gives
        // "Deleted 12 index topics."; a count still at 0 selects the failure message.
        int32 deleted = 0;
        RunInAbortableSequence(
            [&deleted]() {
                // Runs inside the sequence so that it belongs to the same undo step as the
                // deletion.
                ApplyIdentityTransformToFirstPage();
                return DeleteChineseIndex(&deleted);
            },
            Text("Delete Index"));
        ShowInfoAlert(deleted > 0 ? Text("Deleted " + std::to_string(deleted) + " index topics.")
                                  : Text("The index could not be deleted."));
        CloseDialog();
    }
};

CREATE_PMINTERFACE(ChineseIndexDialogObserver, kChineseIndexDialogObserverImpl);
