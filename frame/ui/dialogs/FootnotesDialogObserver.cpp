// The footnote dialog's observer: keeps the five conversions' option groups
// and style filters in step and runs the chosen conversion on OK (or the run
// button) as one undoable step "Footnotes OP", rolled back when it fails.

#include "frame/CommandSequenceRunner.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "styles/FootnoteDialogIDs.h"
#include "styles/StyleServices.h"

#include "frame/FrameIDs.h"
#include <array>
#include <vector>

namespace {

// Enables the chosen conversion's group and deselects and disables the others.
void ChooseConversion(IPanelControlData* panel, WidgetID chosen) {
    // The chosen mode radio itself is not touched, so callers must have it selected already. An ID
    // that matches no conversion would deselect every mode radio and disable every group.
    for (const FootnoteConversionWidgets& conversion : kFootnoteConversionWidgets) {
        if (conversion.modeRadio == chosen) {
            EnableWidget(panel, conversion.group);
        } else {
            DeselectWidget(panel, conversion.modeRadio, kFalse);
            DisableWidget(panel, conversion.group);
        }
    }
}

// The radio groups whose members deselect each other.
const std::vector<std::vector<WidgetID>> kRadioGroups = {
    {kMarkedToFootnotesModeRadioWidgetID, kFootnotesToMarkedModeRadioWidgetID,
     kMarkedToAnchoredModeRadioWidgetID, kAnchoredToFootnotesModeRadioWidgetID,
     kFootnotesToAnchoredModeRadioWidgetID},
    {kMarkedToFootnotesKeepMarkersRadioWidgetID, kMarkedToFootnotesRemoveMarkersRadioWidgetID},
    {kMarkedToFootnotesDocumentRadioWidgetID, kMarkedToFootnotesStoryRadioWidgetID,
     kMarkedToFootnotesSelectionRadioWidgetID},
    {kFootnotesToMarkedDocumentRadioWidgetID, kFootnotesToMarkedStoryRadioWidgetID,
     kFootnotesToMarkedSelectionRadioWidgetID},
    {kMarkedToAnchoredKeepMarkersRadioWidgetID, kMarkedToAnchoredRemoveMarkersRadioWidgetID},
    {kMarkedToAnchoredDocumentRadioWidgetID, kMarkedToAnchoredStoryRadioWidgetID,
     kMarkedToAnchoredSelectionRadioWidgetID},
    {kAnchoredToFootnotesDocumentRadioWidgetID, kAnchoredToFootnotesStoryRadioWidgetID,
     kAnchoredToFootnotesSelectionRadioWidgetID},
    {kFootnotesToAnchoredDocumentRadioWidgetID, kFootnotesToAnchoredStoryRadioWidgetID,
     kFootnotesToAnchoredSelectionRadioWidgetID},
};
// Each style check box and the drop-down it enables.
constexpr std::array<std::pair<WidgetID, WidgetID>, 5> kStyleBoxes = {{
    {kMarkedToFootnotesParagraphStyleOnlyCheckBoxWidgetID,
     kMarkedToFootnotesParagraphStyleListWidgetID},
    {kMarkedToFootnotesCharacterStyleOnlyCheckBoxWidgetID,
     kMarkedToFootnotesCharacterStyleListWidgetID},
    {kFootnotesToMarkedCharacterStyleCheckBoxWidgetID,
     kFootnotesToMarkedCharacterStyleListWidgetID},
    {kMarkedToAnchoredParagraphStyleOnlyCheckBoxWidgetID,
     kMarkedToAnchoredParagraphStyleListWidgetID},
    {kMarkedToAnchoredCharacterStyleOnlyCheckBoxWidgetID,
     kMarkedToAnchoredCharacterStyleListWidgetID},
}};
// The radios selected when the dialog opens; the others of their groups are not.
constexpr std::array<WidgetID, 7> kRadiosOnAtStart = {
    kMarkedToFootnotesRemoveMarkersRadioWidgetID, kMarkedToFootnotesDocumentRadioWidgetID,
    kFootnotesToMarkedDocumentRadioWidgetID,      kMarkedToAnchoredRemoveMarkersRadioWidgetID,
    kMarkedToAnchoredDocumentRadioWidgetID,       kAnchoredToFootnotesDocumentRadioWidgetID,
    kFootnotesToAnchoredDocumentRadioWidgetID,
};
// With the 7 radios above, these 12 cover the seven groups of options, 19 radios in all, one
// switched on per group. A radio added to such a group belongs in one of the two arrays, with the
// array size raised to match. The five mode radios are absent because ChooseConversion sets them.
constexpr std::array<WidgetID, 12> kRadiosOffAtStart = {
    kMarkedToFootnotesKeepMarkersRadioWidgetID, kMarkedToFootnotesStoryRadioWidgetID,
    kMarkedToFootnotesSelectionRadioWidgetID,   kFootnotesToMarkedStoryRadioWidgetID,
    kFootnotesToMarkedSelectionRadioWidgetID,   kMarkedToAnchoredKeepMarkersRadioWidgetID,
    kMarkedToAnchoredStoryRadioWidgetID,        kMarkedToAnchoredSelectionRadioWidgetID,
    kAnchoredToFootnotesStoryRadioWidgetID,     kAnchoredToFootnotesSelectionRadioWidgetID,
    kFootnotesToAnchoredStoryRadioWidgetID,     kFootnotesToAnchoredSelectionRadioWidgetID,
};

// Puts the widgets into the state that WidgetChanged then maintains: one conversion group enabled,
// one radio on per group, and each style list disabled while its box is off.
void InitFootnoteWidgets(IPanelControlData* panel) {
    // The dialog opens on the first conversion.
    SelectWidget(panel, kFootnoteConversionWidgets.front().modeRadio, kFalse);
    // Selecting the radio alone would leave the other four conversions' groups as they were; this
    // call disables them.
    ChooseConversion(panel, kFootnoteConversionWidgets.front().modeRadio);
    for (WidgetID id : kRadiosOnAtStart)
        SelectWidget(panel, id, kFalse);
    for (WidgetID id : kRadiosOffAtStart)
        DeselectWidget(panel, id, kFalse);
    // A box and its drop-down are reset together, because WidgetChanged updates the drop-down only
    // when the box changes.
    for (const auto& [box, dropDown] : kStyleBoxes) {
        DeselectWidget(panel, box, kFalse);
        DisableWidget(panel, dropDown);
    }
    // The five lists are set up here even though they are disabled, since ticking a box later only
    // enables its list. Each list must name the table of its own kind, paragraph or character.
    InitStyleDropDown(panel, kMarkedToFootnotesParagraphStyleListWidgetID, IID_IPARASTYLETABLE,
                      nullptr);
    InitStyleDropDown(panel, kMarkedToFootnotesCharacterStyleListWidgetID, IID_ICHARSTYLETABLE,
                      nullptr);
    InitStyleDropDown(panel, kFootnotesToMarkedCharacterStyleListWidgetID, IID_ICHARSTYLETABLE,
                      nullptr);
    InitStyleDropDown(panel, kMarkedToAnchoredParagraphStyleListWidgetID, IID_IPARASTYLETABLE,
                      nullptr);
    InitStyleDropDown(panel, kMarkedToAnchoredCharacterStyleListWidgetID, IID_ICHARSTYLETABLE,
                      nullptr);
    // This box is not among the watched widgets, so toggling it changes nothing else in the
    // dialog.
    SelectWidget(panel, kMarkedToAnchoredMoveTextCheckBoxWidgetID, kFalse);
    // The object style lists have no check box in kStyleBoxes, so the code here never enables or
    // disables them one by one.
    for (WidgetID id :
         {kMarkedToAnchoredObjectStyleListWidgetID, kAnchoredToFootnotesObjectStyleListWidgetID,
          kFootnotesToAnchoredObjectStyleListWidgetID})
        FillStyleDropDown(panel, id, IID_IOBJECTSTYLETABLE, nullptr);
}

// Lists every widget WidgetChanged reacts to, with the interface that reports its change. The
// drop-downs are left out, as a new style choice affects no other widget.
template <class F> void ForWatchedWidgets(F f) {
    for (const auto& group : kRadioGroups)
        for (WidgetID id : group)
            f(id, IID_ITRISTATECONTROLDATA);
    for (const auto& [box, dropDown] : kStyleBoxes)
        f(box, IID_ITRISTATECONTROLDATA);
    f(kFootnotesRunButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    f(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}

} // namespace

// Keeps no state of its own: the user's choices stay in the widgets, and RunFootnoteConversion is
// handed the panel when it runs.
class FootnotesDialogObserver : public WatchingDialogObserver {
protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> out;
        ForWatchedWidgets([&](WidgetID id, PMIID protocol) { out.push_back({id, protocol}); });
        return out;
    }
    void SetUpWidgets(IPanelControlData* panel) override { InitFootnoteWidgets(panel); }
    // The order of the tests matters. Style boxes come first because they respond to being
    // switched off as well as on; everything after them acts only on the switch to on.
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        const bool on = change == kTrueStateMessage;
        for (const auto& [box, dropDown] : kStyleBoxes)
            if (id == box) {
                if (on)
                    EnableWidget(panel, dropDown);
                else
                    DisableWidget(panel, dropDown);
                // Returns for both states, so a style box never reaches the button and radio tests
                // below.
                return;
            }
        // A radio that has just been deselected must stop here. Otherwise it would go on to
        // deselect the other members of its group, including the one the user chose.
        if (!on) return;
        // OK and the run button share one path, so both give the same named step and the same
        // rollback on failure.
        if (id == kOKButtonWidgetID || id == kFootnotesRunButtonWidgetID) {
            // The lambda captures by reference and returns the conversion's result, from which the
            // runner learns whether to keep the step.
            RunInAbortableSequence([&] { return RunFootnoteConversion(this, panel); },
                                   PMString("Footnotes OP", PMString::kDontTranslateDuringCall));
            return;
        }
        // Tested before the general groups because the mode radios are also in kRadioGroups.
        // ChooseConversion deselects the other four and switches the option groups too, which the
        // loop below would not do.
        for (const FootnoteConversionWidgets& conversion : kFootnoteConversionWidgets)
            if (id == conversion.modeRadio) {
                ChooseConversion(panel, id);
                return;
            }
        // No return is needed after a match, since each radio belongs to one group. Choosing
        // kMarkedToFootnotesStoryRadioWidgetID, for example, deselects that conversion's document
        // and selection radios and leaves the other groups alone.
        for (const auto& group : kRadioGroups)
            for (WidgetID member : group)
                if (id == member)
                    for (WidgetID other : group)
                        if (other != member) DeselectWidget(panel, other, kFalse);
    }
};

// Ties the class to its implementation ID, through which the host creates it.
CREATE_PMINTERFACE(FootnotesDialogObserver, kFootnotesDialogObserverImpl);
