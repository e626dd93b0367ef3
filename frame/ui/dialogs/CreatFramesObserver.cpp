// The frame-creation panel: every operation works on the items named in the
// panel's name field. Changes run as one named step each ("insertstring",
// "fit", "CreatFrames", "Exchange", "CreatArrow", "CreatBG") and are rolled
// back whole when they fail. The table column and the arrow item picked here
// last while the panel stays open.

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/NamedItems.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/text/table/ITableModel.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"
#include "plugin/ImplementationList.h"
#include "tables/TableServices.h"

#include "frame/FrameIDs.h"
#include <string>
#include <utility>

namespace {

// Attach walks this list, so a new button must be added here as well as to PressButton or
// RunOperation before it does anything.
constexpr WidgetID kButtons[] = {kCreatCountWidgetID,
                                 kCreatExchangeWidgetID,
                                 kCreatSetWidthWidgetID,
                                 kCreatPickColumnWidgetID,
                                 kCreatBackgroundWidgetID,
                                 kCreatPickArrowWidgetID,
                                 kCreatArrowWidgetID,
                                 kCreatInsertTextsWidgetID,
                                 kCreatFitWidgetID,
                                 kCreatParaStylesRefillWidgetID,
                                 kCreatObjectStylesRefillWidgetID};
// The order matters: InitCreatFramesPanel selects the oval and passes the element at index 1 as
// the one to clear.
constexpr WidgetID kShapeChoice[] = {kCreatOvalWidgetID, kCreatRectangleWidgetID};

PMString Plain(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

} // namespace

// AutoAttach sets the panel up and starts listening, Update routes each widget message, and
// AutoDetach stops listening. The picks are the only state kept between messages; names, sizes and
// styles are read from the widgets when a button is pressed.
class CreatFramesObserver : public ActiveSelectionObserver {
public:
    CreatFramesObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}
    ~CreatFramesObserver() override = default;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

private:
    void Attach(IPanelControlData* panel, bool attach);
    void InitCreatFramesPanel(IPanelControlData* panel);
    // Runs a change to the named items as one step of that name.
    void RunStep(const char* name, const std::function<int32()>& operation) {
        // The int32 returned by the operation is what tells the sequence whether the step
        // succeeded.
        RunInAbortableSequence(operation, Plain(name));
    }
    void PressButton(IPanelControlData* panel, WidgetID id);
    void RunOperation(IPanelControlData* panel, WidgetID id);
    void CountNamedItems(IPanelControlData* panel);
    void PickTableColumn(IPanelControlData* panel);
    void PickArrowItem(IPanelControlData* panel);

    // Table and column are filled together by PickTableColumn and used together by the text
    // insertion; a column of -1 means that no cell was picked.
    UIDRef pickedTable_ = kInvalidUIDRef;
    int32 pickedColumn_ = -1;
    // The item that CreateArrowAlongLine works from; it is invalid until PickArrowItem finds
    // exactly one selected item.
    UIDRef arrowTemplate_ = kInvalidUIDRef;
};

// Does nothing beyond the base class when ShownPanel yields no panel, so the widgets are then
// neither reset nor watched.
void CreatFramesObserver::AutoAttach() {
    ActiveSelectionObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel = ShownPanel(this);
    if (!panel) return;
    // Has to come before Attach, so that the changes made while setting defaults do not arrive in
    // Update as if the user had made them.
    InitCreatFramesPanel(panel);
    Attach(panel, true);
}

// Asks this object for the panel directly, so detaching does not depend on what ShownPanel
// returns.
void CreatFramesObserver::AutoDetach() {
    ActiveSelectionObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (panel) Attach(panel, false);
}

// One routine serves both directions, which keeps the attached and the detached widgets the same
// set with the same protocols.
void CreatFramesObserver::Attach(IPanelControlData* panel, bool attach) {
    const auto apply = [&](WidgetID id, PMIID protocol) {
        attach ? AttachWidgetObserver(panel, this, id, protocol)
               : DetachWidgetObserver(panel, this, id, protocol);
    };
    for (WidgetID id : kButtons)
        apply(id, IID_IBOOLEANCONTROLDATA);
    // The two shape boxes report through the tri-state protocol, unlike the buttons above, so they
    // need their own loop.
    for (WidgetID id : kShapeChoice)
        apply(id, IID_ITRISTATECONTROLDATA);
}

// Runs on each successful AutoAttach, so style choices and picks from an earlier showing do not
// carry over.
void CreatFramesObserver::InitCreatFramesPanel(IPanelControlData* panel) {
    const UID none = kInvalidUID;
    InitStyleDropDown(panel, kCreatParaStyleWidgetID, IID_IPARASTYLETABLE, &none);
    FillStyleDropDown(panel, kCreatObjectStyleWidgetID, IID_IOBJECTSTYLETABLE, &none);
    // The last two arguments are an array of one, made of the tail of kShapeChoice, which holds
    // just the rectangle.
    SelectOnlyWidget(panel, kCreatOvalWidgetID, &kShapeChoice[1], 1);
    // Each stored pick is cleared along with the text that displays it, so the panel never shows a
    // pick it no longer holds.
    pickedTable_ = kInvalidUIDRef;
    pickedColumn_ = -1;
    SetWidgetText(panel, kCreatColumnTextWidgetID, Plain(""));
    arrowTemplate_ = kInvalidUIDRef;
    SetWidgetText(panel, kCreatArrowTextWidgetID, Plain(""));
}

// Adds up the items found on each page: pages with 3, 0 and 2 matches show "5". It changes nothing
// in the document, so it runs outside any step.
void CreatFramesObserver::CountNamedItems(IPanelControlData* panel) {
    const auto pages = CollectNamedItemsByPage(GetWidgetText(panel, kCreatNameWidgetID));
    size_t total = 0;
    for (const auto& page : pages)
        total += page.size();
    SetWidgetText(panel, kCreatCountTextWidgetID, Plain(std::to_string(total)));
}

void CreatFramesObserver::PickTableColumn(IPanelControlData* panel) {
    // The call writes the table reference through its pointer argument while only the column of
    // the returned cell is kept. It must run before the table model is queried from that
    // reference.
    pickedColumn_ = GetSelectedTableCell(&pickedTable_).col;
    InterfacePtr<ITableModel> table(pickedTable_, IID_ITABLEMODEL);
    // The model query confirms that the reference leads to a table; without one, or without a
    // column, the display is emptied.
    if (pickedColumn_ == -1 || !table) {
        SetWidgetText(panel, kCreatColumnTextWidgetID, Plain(""));
        return;
    }
    // A table with UID 512 and column 2 reads "TableUID: 512  Col: 2"; the column is shown exactly
    // as stored, with no offset added.
    SetWidgetText(panel, kCreatColumnTextWidgetID,
                  Plain("TableUID: " + std::to_string(pickedTable_.GetUID().Get()) +
                        "  Col: " + std::to_string(pickedColumn_)));
}

void CreatFramesObserver::PickArrowItem(IPanelControlData* panel) {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    // An empty selection and one of two or more items are both refused, and either also drops the
    // arrow picked earlier.
    if (selection.Length() != 1) {
        ShowInfoAlert(Plain("Wrong"));
        arrowTemplate_ = kInvalidUIDRef;
        SetWidgetText(panel, kCreatArrowTextWidgetID, Plain(""));
        return;
    }
    arrowTemplate_ = selection.GetRef(0);
    SetWidgetText(panel, kCreatArrowTextWidgetID,
                  Plain("Arrow: " + std::to_string(arrowTemplate_.GetUID().Get())));
}

// Handles the three buttons that only read the document here and passes the rest to RunOperation.
// The two refill buttons also go that way, but match no branch there; Update serves them.
void CreatFramesObserver::PressButton(IPanelControlData* panel, WidgetID id) {
    if (id == kCreatCountWidgetID)
        CountNamedItems(panel);
    else if (id == kCreatPickColumnWidgetID)
        PickTableColumn(panel);
    else if (id == kCreatPickArrowWidgetID)
        PickArrowItem(panel);
    else
        RunOperation(panel, id);
}

// Reads the inputs from the widgets before starting the step. The lambdas capture those locals by
// reference, so they must run before this method returns and may not be stored for later.
void CreatFramesObserver::RunOperation(IPanelControlData* panel, WidgetID id) {
    const PMString name = GetWidgetText(panel, kCreatNameWidgetID);
    if (id == kCreatInsertTextsWidgetID) {
        // The paragraph style is read now, while the target table and column come from the last
        // PickTableColumn.
        const UID style = GetStyleDropDownSelection(panel, kCreatParaStyleWidgetID);
        RunStep("insertstring",
                [&] { return InsertColumnTexts(name, pickedTable_, pickedColumn_, style); });
    } else if (id == kCreatFitWidgetID) {
        RunStep("fit", [&] { return FitNamedFrames(name); });
    } else if (id == kCreatExchangeWidgetID) {
        RunStep("Exchange", [&] { return ExchangeNamedItems(name); });
    } else if (id == kCreatArrowWidgetID) {
        // Works from the picked arrow item and this width; the name field plays no part in this
        // operation.
        const PMReal width = GetWidgetValue(panel, kCreatArrowWidthWidgetID);
        RunStep("CreatArrow", [&] { return CreateArrowAlongLine(arrowTemplate_, width); });
    } else if (id == kCreatSetWidthWidgetID) {
        const PMReal width = GetWidgetValue(panel, kCreatWidthWidgetID);
        RunStep("CreatFrames", [&] { return SetNamedItemsWidth(name, width); });
    } else if (id == kCreatBackgroundWidgetID) {
        // A single flag carries the shape: true for the oval, otherwise the rectangle, since the
        // two boxes form one radio group.
        const bool16 oval = IsWidgetSelected(panel, kCreatOvalWidgetID);
        const PMReal marginX = GetWidgetValue(panel, kCreatMarginXWidgetID);
        const PMReal marginY = GetWidgetValue(panel, kCreatMarginYWidgetID);
        const UID style = GetStyleDropDownSelection(panel, kCreatObjectStyleWidgetID);
        RunStep("CreatBG",
                [&] { return CreateBackgroundShapes(name, oval, marginX, marginY, style); });
    }
}

// Lets the base class see the message first, then treats it in three independent ways: as a button
// press, as a refill request and as a change in the shape group.
void CreatFramesObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                 void* changedBy) {
    ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!panel || !subject) return;
    const WidgetID id = WidgetIDOf(subject);
    const bool pressed = change == kTrueStateMessage;
    if (pressed) PressButton(panel, id);
    // The refills do not look at pressed, so they answer any message from their button. They
    // reload only the style lists and, unlike InitCreatFramesPanel, keep the picked table, column
    // and arrow.
    if (id == kCreatObjectStylesRefillWidgetID) {
        const UID none = kInvalidUID;
        FillStyleDropDown(panel, kCreatObjectStyleWidgetID, IID_IOBJECTSTYLETABLE, &none);
    } else if (id == kCreatParaStylesRefillWidgetID) {
        const UID none = kInvalidUID;
        InitStyleDropDown(panel, kCreatParaStyleWidgetID, IID_IPARASTYLETABLE, &none);
    }
    // Called for every widget, with the group's ids passed along to compare against. The 2 is the
    // length of kShapeChoice and must change with it.
    UpdateRadioGroup(panel, id, change, kShapeChoice, 2);
}

CREATE_PMINTERFACE(CreatFramesObserver, kCreatFramesObserverImpl);
