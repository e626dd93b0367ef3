/*
 * Drives the table dialog from one table of operations, where each entry ties a widget to the
 * callback that does its work. WatchedWidgets turns that table and the widget groups into the
 * pairs of widget and protocol to listen to. WidgetChanged receives each message and looks the
 * widget up in the operations first, then among the style list triggers and pattern presets, then
 * among the boxes with dependents, and last among the exclusive groups. An operation goes through
 * RunOperation, which wraps it in a named command sequence when its entry carries a name.
 * Callbacks read their options from the panel when they run, so they see the dialog as it stands
 * at that moment.
 */
#include "tables/ui/TableDialogObserver.h"

#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "plugin/ImplementationList.h"
#include "tables/CurrentTable.h"
#include "tables/PatternOperations.h"
#include "tables/PositionOperations.h"
#include "tables/RowsSideBySide.h"
#include "tables/SelectedCellOperations.h"
#include "tables/TableServices.h"
#include "tables/TableSplit.h"
#include "tables/TableTransposition.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/ContinuedTableLabels.h"
#include "tables/layout/TableSizing.h"
#include "tables/ui/ColumnWidthList.h"
#include "tables/ui/ColumnWidthListIDs.h"
#include "tables/ui/InitTableDialogWidgets.h"
#include "tables/ui/TableDialogIDs.h"
#include "tables/ui/TableDialogOptions.h"
#include "tables/workbook/WorkbookIDs.h"

#include <cmath>
#include <tuple>

namespace {

// These texts become the names of command sequences, the labels the user meets in the undo list.
// An entry with a null pointer in place of a name runs without a sequence.
constexpr const char* kTableStep = "Table";
constexpr const char* kMaxRowHeightStep = "Max Row Height";

using Panel = IPanelControlData*;

// The count of blocks is typed as a real; the operation takes it cut toward zero.
int32 TruncatedBlocks(Panel panel) {
    // Casting a real that does not fit an int32 is undefined in C++, so infinities, NaN and values
    // at or beyond either limit are turned into 0 before the cast. Both limits themselves give 0
    // as well. Inside the range the fraction is dropped toward zero: 3.9 gives 3, 0.5 gives 0 and
    // -2.7 gives -2, so the caller can still receive zero or a negative count.
    const double value = GetWidgetValue(panel, kSideBySideBlocksWidgetID);
    if (!std::isfinite(value) || value >= 2147483647.0 || value <= -2147483648.0) return 0;
    return static_cast<int32>(std::trunc(value));
}

// Only the row radio is read. Columns are the fallback, so they are also split when neither radio
// is selected.
ErrorCode SplitChosenWay(Panel panel) {
    return IsWidgetSelected(panel, kSplitAboveRowRadioWidgetID) ? SplitTableRows()
                                                                : SplitTableColumns();
}

ErrorCode PutOnOwnParagraphs(Panel panel) {
    // Measuring starts from an untransformed spread; what the transform
    // answers decides nothing.
    std::ignore = IdentityTransformFirstSpread();
    // This is the only result passed on, so it alone decides whether RunOperation rolls the step
    // back.
    return PutScopeTablesOnOwnParagraphs(ReadScopeFrom(panel, kOwnParagraphDocumentScopeWidgetID));
}

} // namespace

// Builds the dispatch table. Its order matters only for a widget entered twice: WidgetChanged
// stops at the first match, so a second entry for the same widget would not be reached.
std::vector<TableDialogObserver::Operation> TableDialogObserver::MakeOperations() {
    const PMIID press = IID_IBOOLEANCONTROLDATA;
    // The entries outlive this function, so they must capture this helper by value, as [=] does; a
    // capture by reference would dangle once the function returns.
    const auto scope = [](Panel panel, WidgetID documentBox) {
        return ReadScopeFrom(panel, documentBox);
    };
    // Each entry gives the widget, the protocol to listen on, whether any message starts it, the
    // sequence name or null, whether the layout is refreshed afterwards, and the callback. The two
    // flags are both plain bools and easy to swap: the first concerns the trigger, the second the
    // refresh. The vector copies its entries out of the initializer list, so a callback must be
    // copyable.
    return {
        {kAddTableLabelsButtonWidgetID, press, false, kTableStep, false,
         [=](Panel p) {
             // The add, remove and refresh buttons for labels share one document scope box, so
             // changing that box affects all three.
             return AddContinuedTableLabels(scope(p, kTableLabelsDocumentScopeWidgetID),
                                            ReadLabelObjectStyle(p), ReadLabelOptions(p));
         }},
        {kRemoveTableLabelsButtonWidgetID, press, false, kTableStep, false,
         [=](Panel p) {
             return RemoveContinuedTableLabels(scope(p, kTableLabelsDocumentScopeWidgetID));
         }},
        {kRefreshTableLabelsButtonWidgetID, press, false, kTableStep, false,
         [=](Panel p) {
             return RefreshContinuedTableLabels(scope(p, kTableLabelsDocumentScopeWidgetID),
                                                ReadLabelOptions(p));
         }},
        {kSplitTableButtonWidgetID, press, false, kTableStep, false, SplitChosenWay},
        {kDeleteEmptyLinesButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return DeleteEmptyRowsAndColumnsOfTables(scope(p, kEmptyLinesDocumentScopeWidgetID));
         }},
        {kTablesOnOwnParagraphsButtonWidgetID, press, false, kTableStep, false, PutOnOwnParagraphs},
        {kSetColumnWidthsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return SetColumnWidthsOfTables(scope(p, kColumnWidthsDocumentScopeWidgetID),
                                            ReadColumnWidthOptions(p));
         }},
        {kSetMaxRowHeightButtonWidgetID, press, false, kMaxRowHeightStep, false,
         [=](Panel p) {
             return SetMaxRowHeightOfTables(scope(p, kColumnWidthsDocumentScopeWidgetID),
                                            ReadMaxRowHeight(p));
         }},
        {kSetRowHeightsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return SetRowHeightsOfTables(scope(p, kRowHeightsDocumentScopeWidgetID),
                                          ReadRowHeightOptions(p));
         }},
        {kStyleMatchingCellsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return StyleMatchingCells(scope(p, kCellPatternDocumentScopeWidgetID),
                                       ReadPatternFilters(p, kCellPatternGroup),
                                       ReadStyleRef(p, kCellPatternCellStyleWidgetID));
         }},
        {kDeleteMatchingRowsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             // Deleting and formatting rows by pattern read the same filter group and scope box,
             // so both buttons act on the same described rows. The column pattern and the two
             // position groups are paired in the same way.
             return DeleteMatchingRows(scope(p, kRowPatternDocumentScopeWidgetID),
                                       ReadPatternFilters(p, kRowPatternGroup));
         }},
        {kFormatMatchingRowsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return FormatMatchingRows(scope(p, kRowPatternDocumentScopeWidgetID),
                                       ReadPatternFilters(p, kRowPatternGroup),
                                       ReadRowFormat(p, kRowPatternHeaderRadioWidgetID,
                                                     kRowPatternApplyStyleCheckBoxWidgetID,
                                                     kRowPatternCellStyleWidgetID));
         }},
        {kDeleteMatchingColumnsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return DeleteMatchingColumns(scope(p, kColumnPatternDocumentScopeWidgetID),
                                          ReadPatternFilters(p, kColumnPatternGroup));
         }},
        {kStyleMatchingColumnsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return StyleMatchingColumns(scope(p, kColumnPatternDocumentScopeWidgetID),
                                         ReadPatternFilters(p, kColumnPatternGroup),
                                         ReadStyleRef(p, kColumnPatternCellStyleWidgetID));
         }},
        {kStyleMatchingTablesButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return StyleTablesWithMatchingCells(scope(p, kTablePatternDocumentScopeWidgetID),
                                                 ReadPatternFilters(p, kTablePatternGroup),
                                                 ReadStyleRef(p, kTablePatternTableStyleWidgetID));
         }},
        {kDeleteRowsByPositionButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return DeleteRowsByPosition(scope(p, kRowPositionDocumentScopeWidgetID),
                                         ReadLinePosition(p, kRowPositionGroup));
         }},
        {kFormatRowsByPositionButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return FormatRowsByPosition(scope(p, kRowPositionDocumentScopeWidgetID),
                                         ReadLinePosition(p, kRowPositionGroup),
                                         ReadRowFormat(p, kRowPositionHeaderRadioWidgetID,
                                                       kRowPositionApplyStyleCheckBoxWidgetID,
                                                       kRowPositionCellStyleWidgetID));
         }},
        {kDeleteColumnsByPositionButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return DeleteColumnsByPosition(scope(p, kColumnPositionDocumentScopeWidgetID),
                                            ReadLinePosition(p, kColumnPositionGroup));
         }},
        {kStyleColumnsByPositionButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return StyleColumnsByPosition(scope(p, kColumnPositionDocumentScopeWidgetID),
                                           ReadLinePosition(p, kColumnPositionGroup),
                                           ReadStyleRef(p, kColumnPositionCellStyleWidgetID));
         }},
        {kApplyTableStyleButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) {
             return ApplyTableStyleToTables(scope(p, kTableStyleDocumentScopeWidgetID),
                                            ReadStyleRef(p, kTableStyleToApplyWidgetID));
         }},
        {kImportExcelSheetsButtonWidgetID, press, false, kTableStep, true,
         [this](Panel) { return ImportExcelSheets(excel_); }},
        {kUnmergeAllCellsButtonWidgetID, press, false, kTableStep, true,
         [=](Panel p) { return UnmergeAllCells(scope(p, kUnmergeDocumentScopeWidgetID)); }},
        {kFillFromNeighboursButtonWidgetID, press, false, kTableStep, true,
         [](Panel p) {
             // The three boxes are read independently, so both directions can arrive as true, or
             // neither; no combination is rejected here.
             return FillEmptyCellsFromNeighbours(
                 IsWidgetSelected(p, kFillVerticallyCheckBoxWidgetID),
                 IsWidgetSelected(p, kFillHorizontallyCheckBoxWidgetID),
                 IsWidgetSelected(p, kFillReverseCheckBoxWidgetID));
         }},
        {kDeleteRepeatedLinesButtonWidgetID, press, false, kTableStep, false,
         [](Panel p) {
             // One radio stands for the whole choice: selected means rows, anything else means
             // columns.
             return DeleteRepeatedRowsOrColumns(IsWidgetSelected(p, kRepeatedRowsRadioWidgetID));
         }},
        {kClearRepeatedCellsButtonWidgetID, press, false, kTableStep, false,
         [](Panel p) {
             return ClearRepeatedCells(IsWidgetSelected(p, kRepeatsDownColumnsRadioWidgetID),
                                       IsWidgetSelected(p, kRepeatsReverseCheckBoxWidgetID));
         }},
        {kFillEmptyCellsButtonWidgetID, press, false, kTableStep, false,
         [](Panel p) {
             // The text is passed on as typed, with no check for an empty box.
             return FillEmptySelectedCells(GetWidgetText(p, kEmptyCellTextWidgetID).ToWideString());
         }},
        {kTransposeTableButtonWidgetID, press, false, kTableStep, false,
         [](Panel) { return ErrorCode(TransposeTable()); }},
        {kToggleTableSettingButtonWidgetID, press, false, kTableStep, false,
         [](Panel) { return ToggleTableSetting(); }},
        {kArrangeRowsSideBySideButtonWidgetID, press, false, kTableStep, false,
         [](Panel p) {
             return ArrangeRowsSideBySide(
                 TruncatedBlocks(p), IsWidgetSelected(p, kSideBySideByGroupsRadioWidgetID),
                 IsWidgetSelected(p, kSideBySideSeparatorsCheckBoxWidgetID));
         }},
        {kChooseExcelFilesButtonWidgetID, press, false, nullptr, false,
         [this](Panel p) {
             // Choosing, listing and importing all work with the same excel_ member. Their
             // callbacks hold the address of this observer, so the entries must not be used after
             // it is gone.
             ChooseExcelFiles(p, excel_);
             // The value only satisfies the common callback signature. With no sequence name,
             // RunOperation discards it, so a failure in such an entry has to be handled inside
             // the called function.
             return ErrorCode(kSuccess);
         }},
        {kListExcelSheetsButtonWidgetID, press, false, nullptr, false,
         [this](Panel p) {
             ListExcelSheets(p, excel_);
             return ErrorCode(kSuccess);
         }},
        {kApplyColumnWidthsButtonWidgetID, press, false, kTableStep, false, ApplyColumnWidthList},
        {kLoadColumnWidthsButtonWidgetID, press, false, nullptr, false,
         [](Panel p) {
             LoadColumnWidthList(p);
             return ErrorCode(kSuccess);
         }},
        // The list follows its count box as the user types, without a button.
        {kColumnCountWidgetID, IID_ITEXTCONTROLDATA, true, nullptr, false,
         [](Panel p) {
             // This is the one entry with the any-message flag set. A text box does not report
             // edits as kTrueStateMessage, so without the flag typing would never reach this
             // callback.
             ResizeColumnWidthList(p);
             return ErrorCode(kSuccess);
         }},
        {kPreviousTableButtonWidgetID, press, false, nullptr, false,
         [](Panel) {
             // The argument carries the direction: 0 for the previous table, 1 for the next.
             FindNextTable(0);
             return ErrorCode(kSuccess);
         }},
        {kNextTableButtonWidgetID, press, false, nullptr, false,
         [](Panel) {
             FindNextTable(1);
             return ErrorCode(kSuccess);
         }},
    };
}

// Reads operations_, so the table has to be filled before this is called. Whatever WidgetChanged
// should react to must be listed here with the protocol its widget reports on: buttons use the
// boolean one, check boxes and radios the tri-state one. Duplicates are not removed, so a widget
// found in two sources is returned twice.
std::vector<TableDialogObserver::WatchedWidget> TableDialogObserver::WatchedWidgets() const {
    std::vector<WatchedWidget> widgets;
    for (const Operation& operation : operations_)
        widgets.emplace_back(operation.widget, operation.protocol);
    for (WidgetID trigger : StyleListTriggers())
        widgets.emplace_back(trigger, IID_IBOOLEANCONTROLDATA);
    for (const PatternGroupWidgets& group : PatternGroups())
        widgets.emplace_back(group.preset, IID_IDROPDOWNLISTCONTROLLER);
    for (const auto& group : ExclusiveGroups())
        for (WidgetID member : group)
            widgets.emplace_back(member, IID_ITRISTATECONTROLDATA);
    for (WidgetID box :
         {kTableLabelNumberedCheckBoxWidgetID, kMaxRowHeightCheckBoxWidgetID,
          kRowPatternApplyStyleCheckBoxWidgetID, kRowPositionApplyStyleCheckBoxWidgetID})
        widgets.emplace_back(box, IID_ITRISTATECONTROLDATA);
    for (const PatternGroupWidgets& group : PatternGroups())
        for (WidgetID box : group.filterBoxes)
            widgets.emplace_back(box, IID_ITRISTATECONTROLDATA);
    return widgets;
}

void TableDialogObserver::SetUpWidgets(IPanelControlData* panel) {
    InitTableDialogWidgets(this, panel);
}

// Runs one entry, either bare or as a single undoable step.
void TableDialogObserver::RunOperation(const Operation& operation, IPanelControlData* panel) {
    if (!operation.sequence) {
        std::ignore = operation.run(panel);
        return;
    }
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    // Without a sequence the operation is not run at all, since its changes could not be rolled
    // back.
    if (!sequence) return;
    // The mark is taken before the callback runs, so that it stands for the state before any of
    // the operation's changes.
    SequenceMark mark = CmdUtils::SetSequenceMark(sequence);
    // The name is used as it stands; the flag keeps it from being looked up as a translation key.
    sequence->SetName(PMString(operation.sequence, PMString::kDontTranslateDuringCall));
    // The result is kept across the refresh, so only the callback's own answer decides about the
    // rollback.
    const ErrorCode result = operation.run(panel);
    // The layout is brought up to date inside the step, also when it is rolled back.
    if (operation.refresh) ApplyLayoutOperationToFrontDocument();
    std::ignore = CmdUtils::EndCommandSequence(sequence);
    if (result != kSuccess) CmdUtils::RollBackCommandSequence(sequence, SequenceMark(mark));
}

// Sorts a message by its widget, and the first step that recognises the widget ends the search.
void TableDialogObserver::WidgetChanged(IPanelControlData* panel, WidgetID id,
                                        const ClassID& change) {
    const bool on = change == kTrueStateMessage;
    for (const Operation& operation : operations_)
        if (operation.widget == id) {
            // Returns even when nothing ran. A button message other than kTrueStateMessage is thus
            // dropped here, and an operation's widget never falls through to the steps below.
            if (on || operation.anyMessage) RunOperation(operation, panel);
            return;
        }
    // Both helpers answer whether they took the widget, and the second is not asked once the first
    // has. Neither is given the state, so they are called for any message from the widget.
    if (RefreshStyleLists(panel, id) || ApplyPatternPreset(panel, id)) return;
    // Dependents follow their box: kTrueStateMessage enables them and any other message disables
    // them. Because of the return, a box with dependents is not treated as a group member, even if
    // it also belongs to a group.
    if (const std::vector<WidgetID>* dependents = DependentsOf(id)) {
        for (WidgetID dependent : *dependents)
            if (on)
                EnableWidget(panel, dependent);
            else
                DisableWidget(panel, dependent);
        return;
    }
    // Only switching a member on counts; a member going off leaves the group as it is. The side
    // effects are applied before the choice is settled in the group.
    if (const std::vector<WidgetID>* group = GroupOf(id); group && on) {
        ApplyMemberSideEffects(panel, id);
        ChooseGroupMember(panel, *group, id);
    }
}

// Ties the class to its implementation ID, which lets the InDesign object model create it; the
// same ID must be used where the plug-in's resources declare the interface.
CREATE_PMINTERFACE(TableDialogObserver, kTableDialogObserverImpl);
