// The anchored-object dialog: on OK, every occurrence of the typed text (in
// the chosen paragraph and character styles, when asked) gets its own copy of
// the selected item, anchored before it, after it or in its place, as one
// step "Anchored Object"; a failure or a cancel leaves the document as it was.

#include "frame/CommandSequenceRunner.h"
#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"
#include "plugin/ImplementationList.h"

namespace {

// The boxes that exclude one another; KeepOnePlacement clears the others in this list when one of
// them changes.
constexpr WidgetID kPlacements[] = {kAnchorBeforeWidgetID, kAnchorAfterWidgetID,
                                    kAnchorReplaceWidgetID};
// All of these use the tri-state protocol. The OK button uses the boolean one and is therefore
// attached and detached separately.
constexpr WidgetID kWatched[] = {kAnchorUseParaStyleWidgetID, kAnchorUseCharStyleWidgetID,
                                 kAnchorBeforeWidgetID, kAnchorAfterWidgetID,
                                 kAnchorReplaceWidgetID};

// Takes the first item when several are selected and ignores the rest; an empty selection gives an
// invalid reference, which callers must expect.
UIDRef SelectedItem() {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    return items.IsEmpty() ? kInvalidUIDRef : items.GetRef(0);
}

// An unticked box gives an invalid reference, meaning no restriction by that style. The drop-down
// is read only when its box is ticked, so a leftover choice in a disabled list has no effect.
UIDRef StyleFilter(IPanelControlData* panel, WidgetID box, WidgetID dropDown, IDataBase* db) {
    if (!IsWidgetSelected(panel, box)) return kInvalidUIDRef;
    return UIDRef(db, GetStyleDropDownSelection(panel, dropDown));
}

// Replace is tested first, then before. After is the fallback, so it also covers the case where no
// box is on.
AnchorPlacement ChosenPlacement(IPanelControlData* panel) {
    if (IsWidgetSelected(panel, kAnchorReplaceWidgetID)) return AnchorPlacement::kReplace;
    if (IsWidgetSelected(panel, kAnchorBeforeWidgetID)) return AnchorPlacement::kBefore;
    return AnchorPlacement::kAfter;
}

void EnableWhen(IPanelControlData* panel, WidgetID id, bool on) {
    on ? EnableWidget(panel, id) : DisableWidget(panel, id);
}

} // namespace

// Holds no data members: the placement, styles and search text live in the widgets and the item in
// the selection. That is why the helpers can be static and take the panel as their only source of
// input.
class DingweiDialogObserver : public CDialogObserver {
public:
    ~DingweiDialogObserver() override = default;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

private:
    static void UpdateAnchorSummary(IPanelControlData* panel);
    static void ResetAnchorDialog(IPanelControlData* panel);
    // The result must not be dropped, because the surrounding sequence uses it to decide between
    // keeping and undoing the step.
    [[nodiscard]] static int32 CreateAnchoredObjects(IPanelControlData* panel);
    static void KeepOnePlacement(IPanelControlData* panel, WidgetID changed);
};

// The host shows the dialog already set up: the summary and the options are
// written before the observer listens to its widgets.
void DingweiDialogObserver::AutoAttach() {
    // The base class attaches first; without a panel its attachment is all that happens.
    CDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    UpdateAnchorSummary(panel);
    ResetAnchorDialog(panel);
    for (WidgetID id : kWatched)
        AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    AttachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}

// Mirrors AutoAttach widget by widget, with the same protocols; a widget added to one must be
// added to the other.
void DingweiDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    for (WidgetID id : kWatched)
        DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    DetachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}

// Writes the summary only if there is something to say; otherwise the field keeps the text it has.
void DingweiDialogObserver::UpdateAnchorSummary(IPanelControlData* panel) {
    InterfacePtr<ITextControlData> summary(panel->FindWidget(kAnchorSummaryWidgetID, 9999),
                                           IID_ITEXTCONTROLDATA);
    const UIDRef item = SelectedItem();
    PMString text;
    // The order of the tests matters: the item's database is checked before DescribeAnchorItem is
    // asked about the item, so an empty selection stops here.
    if (!summary || !item.GetDataBase() || !DescribeAnchorItem(item, text)) return;
    summary->SetString(text, kTrue, kTrue, kTrue);
}

// Brings boxes and lists into agreement by hand: both style boxes off with their lists disabled,
// and "before" as the single placement that is on.
void DingweiDialogObserver::ResetAnchorDialog(IPanelControlData* panel) {
    const UID none = kInvalidUID;
    InitStyleDropDown(panel, kAnchorParaStyleWidgetID, IID_IPARASTYLETABLE, &none);
    InitStyleDropDown(panel, kAnchorCharStyleWidgetID, IID_ICHARSTYLETABLE, &none);
    DisableWidget(panel, kAnchorCharStyleWidgetID);
    DisableWidget(panel, kAnchorParaStyleWidgetID);
    DeselectWidget(panel, kAnchorUseParaStyleWidgetID, kFalse);
    DeselectWidget(panel, kAnchorUseCharStyleWidgetID, kFalse);
    SelectWidget(panel, kAnchorBeforeWidgetID, kFalse);
    DeselectWidget(panel, kAnchorAfterWidgetID, kFalse);
    DeselectWidget(panel, kAnchorReplaceWidgetID, kFalse);
}

// The user may clear the one box that is on; the copies then go after.
void DingweiDialogObserver::KeepOnePlacement(IPanelControlData* panel, WidgetID changed) {
    // The changed box is skipped so the user's click stands. Ticking "replace" while "before" is
    // on clears "before" and "after" and leaves "replace" on.
    for (WidgetID id : kPlacements)
        if (id != changed) DeselectWidget(panel, id, kFalse);
}

// Collects the dialog's choices into one request at the moment OK is pressed. A missing search
// text field returns kFailure before anything is read or changed.
int32 DingweiDialogObserver::CreateAnchoredObjects(IPanelControlData* panel) {
    if (!panel->FindWidget(kAnchorFindTextWidgetID, 9999)) return kFailure;
    // Both style filters are built on this one database, since a UID identifies a style only
    // within its database.
    IDataBase* db = GetDatabaseOrFront(nullptr);
    AnchorRequest request;
    request.text = GetWidgetText(panel, kAnchorFindTextWidgetID);
    request.paragraphStyle =
        StyleFilter(panel, kAnchorUseParaStyleWidgetID, kAnchorParaStyleWidgetID, db);
    request.characterStyle =
        StyleFilter(panel, kAnchorUseCharStyleWidgetID, kAnchorCharStyleWidgetID, db);
    request.placement = ChosenPlacement(panel);
    // The selection is read again here rather than remembered from when the summary was written,
    // so the copies come from whatever is selected now.
    return AnchorCopiesAtOccurrences(SelectedItem(), request);
}

// The style boxes only enable or disable their lists, and the placement boxes only settle among
// themselves. The document is touched solely by the OK branch.
void DingweiDialogObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                   void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || !subject) return;
    const WidgetID id = WidgetIDOf(subject);
    // The style boxes use both values of this flag, the placement boxes ignore it because they
    // react to either change, and OK acts only when it is true.
    const bool on = change == kTrueStateMessage;
    if (id == kAnchorUseParaStyleWidgetID) {
        EnableWhen(panel, kAnchorParaStyleWidgetID, on);
    } else if (id == kAnchorUseCharStyleWidgetID) {
        EnableWhen(panel, kAnchorCharStyleWidgetID, on);
    } else if (id == kAnchorBeforeWidgetID || id == kAnchorAfterWidgetID ||
               id == kAnchorReplaceWidgetID) {
        KeepOnePlacement(panel, id);
    } else if (id == kOKButtonWidgetID && on) {
        // The lambda holds the panel pointer by reference, so it has to finish before Update
        // returns and releases the panel.
        RunInAbortableSequence([&] { return CreateAnchoredObjects(panel); },
                               PMString("Anchored Object", PMString::kDontTranslateDuringCall));
    }
}

CREATE_PMINTERFACE(DingweiDialogObserver, kDingweiDialogObserverImpl);
