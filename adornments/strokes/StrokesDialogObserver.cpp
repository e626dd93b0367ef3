// The stroke-order tool's dialog observer: holds the options and one command
// sequence "Strokes" from opening to closing, shows the result live while the
// preview is on (a full run, or one in-place update of the frames made), keeps
// it on OK and rolls it back on Cancel or any other way of closing. Every
// roll-back also forgets the frames it deleted.

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeFrames.h"
#include "adornments/strokes/StrokesToolState.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr PMReal kValueTolerance = 1e-8;

// The widgets the observer listens to, with the protocol of their kind.
const ObservedWidgetList& ObservedWidgets() {
    // Attaching and detaching walk this one list, so a widget added here is also let go on
    // closing.
    static const ObservedWidgetList widgets = {
        {kStrokesPreviewWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesFindParaWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesFindParaStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kStrokesFindCharWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesFindCharStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kStrokesKaiWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesSongWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesWidthWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesHeightWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesApplyParaStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kStrokesBgOnWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesBgColorWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kStrokesBgTintWidgetID, IID_ITEXTCONTROLDATA},
        {kStrokesFtOnWidgetID, IID_ITRISTATECONTROLDATA},
        {kStrokesFtColorWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kStrokesFtTintWidgetID, IID_ITEXTCONTROLDATA},
        {kStrokesDxWidgetID, IID_ITEXTCONTROLDATA},
        {kStrokesDyWidgetID, IID_ITEXTCONTROLDATA},
        {kStrokesSizeWidgetID, IID_ITEXTCONTROLDATA},
        {kStrokesRemoveWidgetID, IID_IBOOLEANCONTROLDATA},
        {kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA},
        {kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA}};
    return widgets;
}

PMString Untranslated(const char* text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// The widgets hand out bare UIDs. The references made here get their database from the same call,
// so that a newly chosen one can be compared with the stored one.
UIDRef FrontRef(UID uid) {
    return UIDRef(GetDatabaseOrFront(nullptr), uid);
}

// A box may report a change though its number is the same: 12 against 12 gives 0 and counts as no
// change, 12 against 12.5 gives 0.5 and does.
bool Differs(const PMReal& a, const PMReal& b) {
    return std::fabs(a - b) >= kValueTolerance;
}

void EnableIf(IPanelControlData* panel, WidgetID id, bool on) {
    if (on)
        EnableWidget(panel, id);
    else
        DisableWidget(panel, id);
}

} // namespace

// What lasts between two messages is the options in fState, the held sequence with its mark, and
// whether the preview is on. A message enters through Update, which adjusts neighbouring widgets
// and, with the preview on, passes the change to UpdateStrokesPreview; that either reruns the
// whole tool or updates the frames already made. Sequences are opened and closed through
// BeginHeldSequence and EndHeldSequence, so that fSequence, fMark and the created frames stay in
// step.
class strokesDialogObserver : public CDialogObserver {
public:
    ~strokesDialogObserver() override { fMark.reset(); }

    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel) return;
        // The widgets get their first values before this observer attaches to them, so that these
        // do not arrive in Update as the user's choices.
        InitStrokesDialogWidgets(panel);
        AttachWidgetObservers(panel, this, ObservedWidgets());
    }

    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (panel) DetachWidgetObservers(panel, this, ObservedWidgets());
        // Closed neither by OK nor by Cancel: counts as Cancel, whatever the preview.
        if (fSequence) EndHeldSequence(true);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        const WidgetID id = WidgetIDOf(subject);
        if (!panel || id == kDefaultWidgetId) return;
        // Has a meaning for check boxes and buttons; for lists and text boxes the handlers read
        // the widget's value and ignore it.
        const bool on = change == kTrueStateMessage;
        // Comes before the preview, which reads the widgets: after a click on Kai, Song must
        // already be deselected when UpdateStrokesPreview asks for it.
        UpdateNeighbours(panel, id, on);
        if (id == kStrokesPreviewWidgetID) {
            fPreviewOn = on;
            // Takes the previewed frames away and leaves an empty sequence open, in which OK can
            // still run the tool.
            if (!on) RestartHeldSequence(true);
        }
        if (id == kCancelButton_WidgetID) {
            if (on) EndHeldSequence(fPreviewOn);
            return;
        }
        if (id == kOKButtonWidgetID) {
            if (on) Commit(panel);
            return;
        }
        if (fPreviewOn) fState.lastResult = UpdateStrokesPreview(panel, id, change);
        if (id == kStrokesRemoveWidgetID && on) RemoveAllStrokeFrames();
    }

private:
    void InitStrokesDialogWidgets(IPanelControlData* panel) {
        const UID tableDefault = kInvalidUID;
        InitStyleDropDown(panel, kStrokesFindParaStyleWidgetID, IID_IPARASTYLETABLE, &tableDefault);
        InitStyleDropDown(panel, kStrokesFindCharStyleWidgetID, IID_ICHARSTYLETABLE, &tableDefault);
        DisableWidget(panel, kStrokesFindParaStyleWidgetID);
        DisableWidget(panel, kStrokesFindCharStyleWidgetID);
        DeselectWidget(panel, kStrokesFindParaWidgetID, kFalse);
        DeselectWidget(panel, kStrokesFindCharWidgetID, kFalse);
        SelectWidget(panel, kStrokesKaiWidgetID, kFalse);
        DeselectWidget(panel, kStrokesSongWidgetID, kFalse);
        DeselectWidget(panel, kStrokesHeightWidgetID, kFalse);
        SelectWidget(panel, kStrokesWidthWidgetID, kFalse);
        InitStyleDropDown(panel, kStrokesApplyParaStyleWidgetID, IID_IPARASTYLETABLE,
                          &tableDefault);
        InitSwatchDropdown(panel, kStrokesBgColorWidgetID, 0);
        SetWidgetText(panel, kStrokesBgTintWidgetID, Untranslated("100%"));
        DisableWidget(panel, kStrokesBgGroupWidgetID);
        DeselectWidget(panel, kStrokesBgOnWidgetID, kFalse);
        InitSwatchDropdown(panel, kStrokesFtColorWidgetID, 0);
        SetWidgetText(panel, kStrokesFtTintWidgetID, Untranslated("100%"));
        DisableWidget(panel, kStrokesFtGroupWidgetID);
        DeselectWidget(panel, kStrokesFtOnWidgetID, kFalse);
        DeselectWidget(panel, kStrokesPreviewWidgetID, kFalse);
        // These three boxes are not filled above: the state takes the values they open with, so
        // that later edits are compared with what the user saw.
        fState.dx = GetWidgetValue(panel, kStrokesDxWidgetID);
        fState.dy = GetWidgetValue(panel, kStrokesDyWidgetID);
        fState.size = GetWidgetValue(panel, kStrokesSizeWidgetID);
        fState.ForgetCreatedFrames(GetDatabaseOrFront(nullptr));
        fPreviewOn = false;
        // Opened last, with no frames remembered, so that its mark stands for the document as it
        // was before the dialog changed anything.
        BeginHeldSequence(true);
    }

    // What a widget does to its neighbours, whatever the preview.
    void UpdateNeighbours(IPanelControlData* panel, WidgetID id, bool on) {
        if (id == kStrokesFindParaWidgetID) EnableIf(panel, kStrokesFindParaStyleWidgetID, on);
        if (id == kStrokesFindCharWidgetID) EnableIf(panel, kStrokesFindCharStyleWidgetID, on);
        // Kai and Song exclude each other, as width and height do below. The preview therefore
        // asks just Song and height to learn which of a pair holds.
        if (id == kStrokesKaiWidgetID) DeselectWidget(panel, kStrokesSongWidgetID, kFalse);
        if (id == kStrokesSongWidgetID) DeselectWidget(panel, kStrokesKaiWidgetID, kFalse);
        if (id == kStrokesWidthWidgetID) {
            DeselectWidget(panel, kStrokesHeightWidgetID, kFalse);
            SetWidgetText(panel, kStrokesSizeLabelWidgetID, Untranslated("width"));
        }
        if (id == kStrokesHeightWidgetID) {
            DeselectWidget(panel, kStrokesWidthWidgetID, kFalse);
            SetWidgetText(panel, kStrokesSizeLabelWidgetID, Untranslated("height"));
        }
        if (id == kStrokesBgOnWidgetID) EnableIf(panel, kStrokesBgGroupWidgetID, on);
        if (id == kStrokesFtOnWidgetID) EnableIf(panel, kStrokesFtGroupWidgetID, on);
    }

    // The live preview: a full run from the mark when the target changes,
    // else the one in-place update of the option that changed.
    int32 UpdateStrokesPreview(IPanelControlData* panel, WidgetID id, const ClassID& change) {
        const bool on = change == kTrueStateMessage;
        StrokesToolState& s = fState;
        if (id == kStrokesPreviewWidgetID) return on ? FullRefresh(panel) : s.lastResult;
        if (id == kStrokesFindParaWidgetID || id == kStrokesFindParaStyleWidgetID)
            return RefreshFindStyle(panel, id == kStrokesFindParaWidgetID, on,
                                    kStrokesFindParaStyleWidgetID, s.paraStyleToFind);
        if (id == kStrokesFindCharWidgetID || id == kStrokesFindCharStyleWidgetID)
            return RefreshFindStyle(panel, id == kStrokesFindCharWidgetID, on,
                                    kStrokesFindCharStyleWidgetID, s.charStyleToFind);
        if (id == kStrokesKaiWidgetID || id == kStrokesSongWidgetID) {
            const bool16 song = IsWidgetSelected(panel, kStrokesSongWidgetID);
            // Choosing the series already in use costs no update. A new one is stored first,
            // because the update function gets nothing but the state.
            if (song == s.song) return s.lastResult;
            s.song = song;
            return FrameUpdate(UpdateStrokeFontFamily);
        }
        if (id == kStrokesWidthWidgetID || id == kStrokesHeightWidgetID) {
            const bool16 vertical = IsWidgetSelected(panel, kStrokesHeightWidgetID);
            if (vertical == s.vertical) return s.lastResult;
            s.vertical = vertical;
            return FrameUpdate(UpdateStrokeOrientation);
        }
        if (id == kStrokesApplyParaStyleWidgetID) {
            const UIDRef style =
                FrontRef(GetStyleDropDownSelection(panel, kStrokesApplyParaStyleWidgetID));
            if (style == s.paraStyleToApply) return s.lastResult;
            s.paraStyleToApply = style;
            if (s.paraStyleToFind.GetDataBase() && style == s.paraStyleToFind) {
                ShowInfoAlert(Untranslated("Applying a paragraph style is not allowed to be the "
                                           "same as finding a paragraph style"));
                return s.lastResult;
            }
            return FrameUpdate(UpdateStrokeParagraphStyle);
        }
        if (id == kStrokesBgOnWidgetID || id == kStrokesBgColorWidgetID ||
            id == kStrokesBgTintWidgetID)
            return UpdateSide(panel, id, on, true);
        if (id == kStrokesFtOnWidgetID || id == kStrokesFtColorWidgetID ||
            id == kStrokesFtTintWidgetID)
            return UpdateSide(panel, id, on, false);
        if (id == kStrokesDxWidgetID || id == kStrokesDyWidgetID) {
            PMReal& field = id == kStrokesDxWidgetID ? s.dx : s.dy;
            const PMReal value = GetWidgetValue(panel, id);
            if (!Differs(value, field)) return s.lastResult;
            // The new value is tested with the stored size and other offset before the field is
            // written. A dx changed from 5 to 2000 is refused, s.dx stays 5 and the frames do not
            // move.
            if (RefusedOptions(s.size, id == kStrokesDxWidgetID ? value : s.dx,
                               id == kStrokesDyWidgetID ? value : s.dy))
                return s.lastResult;
            field = value;
            return FrameUpdate(UpdateStrokeFrameOffsets);
        }
        if (id == kStrokesSizeWidgetID) {
            const PMReal value = GetWidgetValue(panel, id);
            if (!Differs(value, s.size)) return s.lastResult;
            if (RefusedOptions(value, s.dx, s.dy)) return s.lastResult;
            s.size = value;
            return FrameUpdate(UpdateStrokeFrameSize);
        }
        return s.lastResult;
    }

    // The preview keeps the frames as they are for a size or offset out of range.
    static bool RefusedOptions(const PMReal& size, const PMReal& dx, const PMReal& dy) {
        const std::string why = StrokeFrameOptionsProblem(size, dx, dy);
        if (!why.empty()) ShowInfoAlert(Untranslated(why.c_str()));
        return !why.empty();
    }

    // Serves paragraph and character styles alike, writing to the state field passed in. Clearing
    // the check box stores no style; ticking it or picking from the list stores the list's choice.
    // A changed style ends in a full run, since it alters which text gets frames and the existing
    // ones cannot be adapted in place.
    int32 RefreshFindStyle(IPanelControlData* panel, bool isCheckBox, bool on, WidgetID dropDown,
                           UIDRef& field) {
        if (isCheckBox && !on) {
            field = kInvalidUIDRef;
            return FullRefresh(panel);
        }
        const UIDRef chosen = FrontRef(GetStyleDropDownSelection(panel, dropDown));
        if (chosen == field) return fState.lastResult;
        field = chosen;
        return FullRefresh(panel);
    }

    // One body for both sides: the references pick the fields and widgets of the background or the
    // foreground, so a change here acts on both.
    int32 UpdateSide(IPanelControlData* panel, WidgetID id, bool on, bool background) {
        StrokesToolState& s = fState;
        bool16& sideOn = background ? s.backgroundOn : s.foregroundOn;
        UIDRef& color = background ? s.backgroundColor : s.foregroundColor;
        PMReal& tint = background ? s.backgroundTint : s.foregroundTint;
        const WidgetID onWidget = background ? kStrokesBgOnWidgetID : kStrokesFtOnWidgetID;
        const WidgetID colorWidget = background ? kStrokesBgColorWidgetID : kStrokesFtColorWidgetID;
        const WidgetID tintWidget = background ? kStrokesBgTintWidgetID : kStrokesFtTintWidgetID;
        if (id == onWidget) {
            sideOn = on;
            // Colour and tint are read again on switching on, because changes made while the
            // preview was off may not have reached the state.
            if (on) {
                color = FrontRef(GetWidgetSwatch(panel, colorWidget));
                tint = GetWidgetValue(panel, tintWidget) / 100;
            }
        } else if (id == colorWidget) {
            const UIDRef chosen = FrontRef(GetWidgetSwatch(panel, colorWidget));
            if (chosen == color) return s.lastResult;
            color = chosen;
        } else {
            // The box holds a percentage and the state a fraction, so 40 becomes 0.4 before the
            // comparison; otherwise an unchanged tint would look new.
            const PMReal value = GetWidgetValue(panel, tintWidget) / 100;
            if (!Differs(value, tint)) return s.lastResult;
            tint = value;
        }
        return FrameUpdate(background ? UpdateBackgroundStrokes : UpdateForegroundStrokes);
    }

    // Rolls back first, so that new frames do not pile up beside those of the last run. If the
    // tool fails, a second restart removes what it had made and leaves an empty sequence for the
    // next try.
    int32 FullRefresh(IPanelControlData* panel) {
        RestartHeldSequence(true);
        const int32 result = RunStrokesTool(fState, panel);
        if (result != 0) RestartHeldSequence(false);
        return result;
    }

    // Runs one update over the frames already made, in the same sequence as the run that made
    // them. A failure therefore takes back those frames too and not just the last option; the next
    // full run makes them again.
    int32 FrameUpdate(int32 (*update)(const StrokesToolState&)) {
        const int32 result = update(fState);
        if (result != 0) RestartHeldSequence(false);
        return result;
    }

    void Commit(IPanelControlData* panel) {
        // The frames shown are already in the sequence, so closing it keeps them; running the tool
        // as well would make a second set.
        if (fPreviewOn) {
            EndHeldSequence(false);
            return;
        }
        fState.lastResult = RunStrokesTool(fState, panel);
        EndHeldSequence(fState.lastResult != 0);
    }

    // Deletes every frame the tool ever tagged, as a step of its own, and closes.
    void RemoveAllStrokeFrames() {
        // Previewed frames go first, by roll-back, so that the deletion gets a sequence of its own
        // and can be kept although the preview is not.
        EndHeldSequence(fPreviewOn);
        BeginHeldSequence(false);
        UIDList tagged(GetDatabaseOrFront(nullptr));
        ScanDocumentItems(kStrokeFrameTagKey, tagged);
        // A document without tagged frames counts as success, and no delete is run.
        fState.lastResult = tagged.IsEmpty() ? 0 : DeleteItems(tagged);
        EndHeldSequence(fState.lastResult != 0);
        fState.ForgetCreatedFrames(GetDatabaseOrFront(nullptr));
        // No sequence is held by now, so AutoDetach has nothing to roll back on closing.
        CloseDialog(kFalse);
    }

    void BeginHeldSequence(bool named) {
        fSequence = CmdUtils::BeginAbortableCmdSeq();
        if (!fSequence) return;
        // Set before any command runs, so that a roll-back to the mark undoes all the work of the
        // sequence.
        fMark = CmdUtils::SetSequenceMark(fSequence);
        if (named) fSequence->SetName(Untranslated("Strokes"));
    }

    void EndHeldSequence(bool rollBack) {
        if (!fSequence) return;
        // The member is cleared before anything else, so that a later call, or the test in
        // AutoDetach after OK, finds no sequence to end again.
        IAbortableCmdSeq* sequence = std::exchange(fSequence, nullptr);
        std::ignore = CmdUtils::EndCommandSequence(sequence);
        if (rollBack) {
            CmdUtils::RollBackCommandSequence(sequence, fMark);
            fState.ForgetCreatedFrames(GetDatabaseOrFront(nullptr));
        }
        fMark.reset();
    }

    void RestartHeldSequence(bool named) {
        EndHeldSequence(true);
        BeginHeldSequence(named);
    }

    StrokesToolState fState;
    // Null when no sequence is held; the mark below has a meaning only while this is set.
    IAbortableCmdSeq* fSequence = nullptr;
    SequenceMark fMark;
    // Decides what OK and Cancel do: when true, OK keeps the frames shown and Cancel rolls them
    // back; when false, OK runs the tool and Cancel just closes the sequence.
    bool fPreviewOn = false;
};

CREATE_PMINTERFACE(strokesDialogObserver, kStrokesDialogObserverImpl);
