// Keeps the sequence "Move Items" open while the dialog is up: a preview runs
// inside it and is rolled back to its mark before every new run, OK leaves
// one undo step of the current settings, and every other way of closing the
// dialog leaves the document as it was when the dialog opened.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/PreviewDialogObserver.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"
#include "plugin/ImplementationList.h"

#include "frame/FrameIDs.h"
#include <string>

namespace {

constexpr WidgetID kOffsetFields[] = {kMoveFirstDXWidgetID, kMoveFirstDYWidgetID,
                                      kMoveSecondDXWidgetID, kMoveSecondDYWidgetID};
// These boxes are both cleared on opening and watched. The locked-items box is in neither step, so
// it is only read when a run starts.
constexpr WidgetID kCheckBoxes[] = {kMoveFirstGroupWidgetID, kMoveSecondGroupWidgetID,
                                    kMovePreviewWidgetID};
constexpr WidgetID kPageDropDowns[] = {kMoveFirstFromWidgetID, kMoveFirstToWidgetID,
                                       kMoveSecondToWidgetID, kMoveSecondFromWidgetID};

// Entry i shows page number i + 1, so the selected index is the zero-based page index: three pages
// give "1", "2" and "3" at 0, 1 and 2. The old entries are cleared before the page list is looked
// up, so without one the drop-down ends up empty.
void FillPageDropDown(IPanelControlData* panel, WidgetID id) {
    InterfacePtr<IStringListControlData> list(panel->FindWidget(id, 9999),
                                              IID_ISTRINGLISTCONTROLDATA);
    if (!list) return;
    list->Clear(kTrue, kFalse);
    IDocument* doc = GetFrontDocument();
    InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
    if (!pages) return;
    for (int32 i = 0; i < pages->GetPageCount(); ++i)
        list->AddString(PMString(std::to_string(i + 1), PMString::kDontTranslateDuringCall), -1,
                        kTrue, kFalse);
    if (auto dropDown = InterfacePtr<IDropDownListController>(list, IID_IDROPDOWNLISTCONTROLLER))
        dropDown->Select(0, kTrue, kTrue);
}

void SelectPage(IPanelControlData* panel, WidgetID id, int32 index) {
    SelectDropdownIndex(panel, id, index);
}

// The drop-down the user changed keeps its choice; the other follows it.
void RaiseRangeEnd(IPanelControlData* panel, WidgetID first, WidgetID last) {
    // With indexes from = 4 and last = 2, last becomes 4; a range already in order is left alone.
    // Should the new selection cause another Update, the range is then in order and nothing moves
    // again.
    const int32 from = GetDropdownIndex(panel, first);
    if (from > GetDropdownIndex(panel, last)) SelectPage(panel, last, from);
}

void LowerRangeStart(IPanelControlData* panel, WidgetID first, WidgetID last) {
    // The mirror case: with first = 4 and last = 2, first becomes 2.
    const int32 to = GetDropdownIndex(panel, last);
    if (GetDropdownIndex(panel, first) > to) SelectPage(panel, first, to);
}

// A negative index, meaning nothing is selected, counts as the first page.
int32 PageIndex(IPanelControlData* panel, WidgetID id) {
    const int32 index = GetDropdownIndex(panel, id);
    return index < 0 ? 0 : index;
}

// The first group of widgets fills even and the second fills odd. The braces assign by position:
// enabled, from, to, horizontal offset, vertical offset.
MoveItemsSettings ReadSettings(IPanelControlData* panel) {
    MoveItemsSettings s;
    s.even = {IsWidgetSelected(panel, kMoveFirstGroupWidgetID) != kFalse,
              PageIndex(panel, kMoveFirstFromWidgetID), PageIndex(panel, kMoveFirstToWidgetID),
              GetWidgetValue(panel, kMoveFirstDXWidgetID),
              GetWidgetValue(panel, kMoveFirstDYWidgetID)};
    s.odd = {IsWidgetSelected(panel, kMoveSecondGroupWidgetID) != kFalse,
             PageIndex(panel, kMoveSecondFromWidgetID), PageIndex(panel, kMoveSecondToWidgetID),
             GetWidgetValue(panel, kMoveSecondDXWidgetID),
             GetWidgetValue(panel, kMoveSecondDYWidgetID)};
    s.moveLocked = IsWidgetSelected(panel, kMoveLockedWidgetID) != kFalse;
    return s;
}

} // namespace

// preview_ and sequence_ come from the base class. Outside a call, an open sequence_ holds either
// no moves or those of the last successful preview.
class MoveItemsDialogObserver : public PreviewDialogObserver {
public:
    MoveItemsDialogObserver() : PreviewDialogObserver("Move Items") {}
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;

private:
    std::vector<WatchedWidget> WatchedWidgets() const override;
    // Makes the moves and records the result only. The caller must have begun the sequence and
    // must deal with a failure.
    void Run(IPanelControlData* panel) { lastResult_ = MoveItemsOnPages(ReadSettings(panel)); }
    // Undoes the moves standing in the sequence and makes them again from the
    // current settings; a failed run leaves nothing behind.
    void Rerun(IPanelControlData* panel);
    // Returns true if id is one of the four page drop-downs, whether or not the other end had to
    // move.
    bool UpdatesRange(IPanelControlData* panel, WidgetID id);
    void OK(IPanelControlData* panel);

    // Run overwrites this before Rerun or OK reads it.
    ErrorCode lastResult_ = kFailure;
};

// Widgets are set up and the sequence is begun before Attach, so the initial values cannot start a
// preview and the first real change finds a sequence to work in. Without a panel nothing is begun
// or watched.
void MoveItemsDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    for (WidgetID id : kOffsetFields)
        SetWidgetValue(panel, id, 0, kFalse);
    for (WidgetID id : kPageDropDowns)
        FillPageDropDown(panel, id);
    for (WidgetID id : kCheckBoxes)
        DeselectWidget(panel, id, kFalse);
    // Both option groups start disabled to match their boxes, which were just cleared.
    DisableWidget(panel, kMoveFirstOptionsWidgetID);
    DisableWidget(panel, kMoveSecondOptionsWidgetID);
    preview_ = false;
    sequence_.Begin();
    Attach(panel, true);
}

// Check boxes, text fields, drop-downs and buttons each report through a different interface, so
// each kind is paired with its own protocol.
std::vector<PreviewDialogObserver::WatchedWidget> MoveItemsDialogObserver::WatchedWidgets() const {
    std::vector<WatchedWidget> out;
    for (WidgetID id : kCheckBoxes)
        out.push_back({id, IID_ITRISTATECONTROLDATA});
    for (WidgetID id : kOffsetFields)
        out.push_back({id, IID_ITEXTCONTROLDATA});
    for (WidgetID id : kPageDropDowns)
        out.push_back({id, IID_IDROPDOWNLISTCONTROLLER});
    out.push_back({kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA});
    out.push_back({kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA});
    return out;
}

bool MoveItemsDialogObserver::UpdatesRange(IPanelControlData* panel, WidgetID id) {
    if (id == kMoveFirstFromWidgetID)
        RaiseRangeEnd(panel, kMoveFirstFromWidgetID, kMoveFirstToWidgetID);
    else if (id == kMoveFirstToWidgetID)
        LowerRangeStart(panel, kMoveFirstFromWidgetID, kMoveFirstToWidgetID);
    else if (id == kMoveSecondFromWidgetID)
        RaiseRangeEnd(panel, kMoveSecondFromWidgetID, kMoveSecondToWidgetID);
    else if (id == kMoveSecondToWidgetID)
        LowerRangeStart(panel, kMoveSecondFromWidgetID, kMoveSecondToWidgetID);
    else
        return false;
    return true;
}

// Rolling back first keeps runs from adding up: an offset of 5 changed to 8 must move the items by
// 8, not 13.
void MoveItemsDialogObserver::Rerun(IPanelControlData* panel) {
    sequence_.EndAndRollBack();
    sequence_.Begin();
    Run(panel);
    if (lastResult_ == kSuccess) return;
    // A failed run may have moved some items already. They are rolled back and a new sequence is
    // begun, so the next change can try again.
    sequence_.EndAndRollBack();
    sequence_.Begin();
}

// A preview may be stale (the locked-items box and the page ranges are not
// observed), so OK always moves again from the settings the user sees.
void MoveItemsDialogObserver::OK(IPanelControlData* panel) {
    // With no open sequence there is nothing to commit, for instance after Cancel has already
    // ended it.
    if (!sequence_.IsOpen()) return;
    sequence_.EndAndRollBack();
    sequence_.Begin();
    Run(panel);
    // The sequence is ended without a new Begin, which closes the dialog's work. On failure the
    // ended sequence is then rolled back, so no step remains.
    sequence_.End();
    if (lastResult_ != kSuccess) sequence_.RollBack();
    // Keeps later notifications from starting another preview run.
    preview_ = false;
}

void MoveItemsDialogObserver::Update(const ClassID& change, ISubject* subject,
                                     const PMIID& protocol, void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || !subject) return;
    const WidgetID id = WidgetIDOf(subject);
    // A page change ends here and does not refresh a running preview; the new range takes effect
    // at the next run or on OK.
    if (UpdatesRange(panel, id)) return;
    const bool on = change == kTrueStateMessage;
    if (id == kMoveFirstGroupWidgetID) {
        on ? EnableWidget(panel, kMoveFirstOptionsWidgetID)
           : DisableWidget(panel, kMoveFirstOptionsWidgetID);
    } else if (id == kMoveSecondGroupWidgetID) {
        on ? EnableWidget(panel, kMoveSecondOptionsWidgetID)
           : DisableWidget(panel, kMoveSecondOptionsWidgetID);
    } else if (id == kMovePreviewWidgetID) {
        preview_ = on;
        // Switching the preview off removes its moves but opens a fresh sequence, which a later
        // preview or OK needs.
        if (!on && sequence_.IsOpen()) {
            sequence_.EndAndRollBack();
            sequence_.Begin();
        }
    } else if (id == kCancelButton_WidgetID && on) {
        // No new Begin follows, so the sequence stays closed and the document keeps none of the
        // previewed moves.
        sequence_.EndAndRollBack();
        preview_ = false;
        return;
    } else if (id == kOKButtonWidgetID && on) {
        OK(panel);
        return;
    }
    // Changes to the group boxes and offset fields arrive here, as does switching the preview on,
    // which makes the first run.
    if (preview_ && sequence_.IsOpen()) Rerun(panel);
}

// Ties the class to its implementation ID, through which the host creates it.
CREATE_PMINTERFACE(MoveItemsDialogObserver, kMoveItemsDialogObserverImpl);
