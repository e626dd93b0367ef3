/*
 * Puts the widgets of the table toolbox into their starting state, panel group by panel group. The
 * small helpers at the top select, enable and fill widgets by ID; the Init functions use them to
 * make one choice per radio group, fill the style lists and disable whatever depends on an option
 * that starts switched off. InitTableDialogWidgets runs them in turn and handles the few widgets
 * that belong to no group. The steps share no state but the panel, apart from the workbook step,
 * which also touches the session's suppressed warnings and the observer's import data.
 */
#include "tables/ui/InitTableDialogWidgets.h"

#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/session/ISession.h"
#include "host/ui/Alerts.h"
#include "tables/TableItemFunctions.h"
#include "tables/ui/TableDialogIDs.h"
#include "tables/ui/TableDialogObserver.h"
#include "tables/ui/TableDialogOptions.h"
#include "tables/workbook/WorkbookIDs.h"

#include <initializer_list>
#include <vector>

namespace {

// Shared by PlaceRowButtons and by the last step of InitTableDialogWidgets, so a change here
// affects the placing of all nine buttons.
const PMRect kRowButtonFrame(0, 0, 120, 30);

void SelectAll(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        SelectWidget(panel, id, kFalse);
}
void DeselectAll(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        DeselectWidget(panel, id, kFalse);
}
void EnableAll(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        EnableWidget(panel, id);
}
void DisableAll(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        DisableWidget(panel, id);
}
// Chooses `chosen` among `others` (which may hold it too).
void ChooseOnly(IPanelControlData* panel, WidgetID chosen, std::vector<WidgetID> others) {
    // The helper takes a pointer and a count, which is why the IDs are gathered in a vector: it
    // accepts a braced list as well as a pair of iterators, and it lives until the call returns.
    SelectOnlyWidget(panel, chosen, others.data(), static_cast<int32>(others.size()));
}
// Relies on the story and selection boxes having the two numbers after the document box. For the
// cell patterns, 0x1BB leads to 0x1BC and 0x1BD. Renumbering one box of such a triple in
// TableDialogIDs.h would make this deselect some other widget without a compile error.
void ChooseFirstScope(IPanelControlData* panel, WidgetID documentBox) {
    ChooseOnly(panel, documentBox,
               {WidgetID(documentBox.Get() + 1), WidgetID(documentBox.Get() + 2)});
}

// Passed by address in Fill and Bind. At namespace scope it outlives every call, so the pointer
// stays valid.
const UID kNoStyle = kInvalidUID;
void Fill(IPanelControlData* panel, WidgetID id, PMIID table) {
    FillStyleDropDown(panel, id, table, &kNoStyle);
}
// Differs from Fill only in the helper it calls. SetUpFilterLists uses this one for paragraph and
// character styles, and Fill for table and cell styles.
void Bind(IPanelControlData* panel, WidgetID id, PMIID table) {
    InitStyleDropDown(panel, id, table, &kNoStyle);
}

// Opening the dialog again lets the workbook import's file warning show again,
// even when the user asked last time not to see it.
void ShowWorkbookWarningAgain() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IUIServices> ui(session, IID_IUISERVICES);
    // Without the UI services the step is skipped, and the rest of the set-up goes on.
    if (ui) ui->SuppressedWarnings().erase(kExcelImportWarningKey);
}

// The part that the four pattern groups have in common. The style lists are left to
// SetUpFilterLists and DisableFilterLists, since the callers put steps of their own in between.
void InitPatternGroup(IPanelControlData* panel, WidgetID documentBox,
                      const PatternGroupWidgets& group) {
    ChooseFirstScope(panel, documentBox);
    SelectDropdownIndex(panel, group.preset, 0);
    // Index 0 is used for both the preset list and the text, so the pattern shown agrees with the
    // preset chosen. Changing one means changing the other.
    SetWidgetText(panel, group.pattern, PresetPattern(0));
    for (WidgetID box : group.filterBoxes)
        DeselectWidget(panel, box, kFalse);
}
// Depends on the order of filterLists: paragraph, character, table, cell. A group that lists its
// widgets in another order would offer the wrong kind of style in a box.
void SetUpFilterLists(IPanelControlData* panel, const PatternGroupWidgets& group) {
    Bind(panel, group.filterLists[0], IID_IPARASTYLETABLE);
    Bind(panel, group.filterLists[1], IID_ICHARSTYLETABLE);
    Fill(panel, group.filterLists[2], IID_ITABLESTYLETABLE);
    Fill(panel, group.filterLists[3], IID_ICELLSTYLETABLE);
}
// Goes with the filter check boxes that InitPatternGroup deselects: a filter that is off has its
// list disabled. The callers run this after filling the lists, so they end up disabled whatever
// filling does to them.
void DisableFilterLists(IPanelControlData* panel, const PatternGroupWidgets& group) {
    for (WidgetID list : group.filterLists)
        DisableWidget(panel, list);
}

void InitLabels(IPanelControlData* panel) {
    SelectWidget(panel, kTableLabelsDocumentScopeWidgetID, kFalse);
    DeselectAll(panel, {kTableLabelNumberedCheckBoxWidgetID, kTableLabelsStoryScopeWidgetID,
                        kTableLabelsSelectionScopeWidgetID});
    Fill(panel, kTableLabelObjectStyleWidgetID, IID_IOBJECTSTYLETABLE);
    SelectWidget(panel, kTableLabelArabicRadioWidgetID, kFalse);
    DeselectWidget(panel, kTableLabelChineseRadioWidgetID, kFalse);
    // The two radios keep a choice, Arabic, while they are disabled, in step with the numbering
    // check box deselected above.
    DisableAll(panel, {kTableLabelChineseRadioWidgetID, kTableLabelArabicRadioWidgetID});
}

void InitSplitAndCleanUp(IPanelControlData* panel) {
    SelectWidget(panel, kSplitAboveRowRadioWidgetID, kFalse);
    DeselectWidget(panel, kSplitLeftOfColumnRadioWidgetID, kFalse);
    SelectWidget(panel, kEmptyLinesDocumentScopeWidgetID, kFalse);
    DeselectAll(panel, {kEmptyLinesStoryScopeWidgetID, kEmptyLinesSelectionScopeWidgetID});
    SelectWidget(panel, kOwnParagraphDocumentScopeWidgetID, kFalse);
    DeselectAll(panel, {kOwnParagraphStoryScopeWidgetID, kOwnParagraphSelectionScopeWidgetID});
}

// The buttons all get the same frame, measured against their own parents, so their order in the
// list does not matter.
void PlaceRowButtons(IPanelControlData* panel) {
    for (WidgetID button : {kFillFromNeighboursButtonWidgetID, kDeleteRepeatedLinesButtonWidgetID,
                            kSplitTableButtonWidgetID, kDeleteEmptyLinesButtonWidgetID,
                            kTablesOnOwnParagraphsButtonWidgetID, kUnmergeAllCellsButtonWidgetID,
                            kClearRepeatedCellsButtonWidgetID, kFillEmptyCellsButtonWidgetID})
        PlaceWidgetAtParentRight(panel, button, kRowButtonFrame);
}

void InitSizing(IPanelControlData* panel) {
    // Three separate radio groups are set in one call: the scope, the width to reach and the way
    // it is shared out. The call after it deselects the remaining radios of the same three groups,
    // so a radio added to a group has to be added there too.
    SelectAll(panel, {kColumnWidthsDocumentScopeWidgetID, kWidthOfTextFrameRadioWidgetID,
                      kEqualWidthsRadioWidgetID});
    DeselectAll(panel, {kColumnWidthsStoryScopeWidgetID, kColumnWidthsSelectionScopeWidgetID,
                        kWidthOfFrameColumnRadioWidgetID, kWidthTypedRadioWidgetID,
                        kProportionalWidthsRadioWidgetID, kEqualIncrementsRadioWidgetID});
    // The typed width can be edited only when its radio is chosen, and that radio has just been
    // deselected.
    DisableAll(panel, {kTypedWidthLabelWidgetID, kTypedWidthWidgetID});
    DeselectWidget(panel, kMaxRowHeightCheckBoxWidgetID, kFalse);
    // Follows the check box deselected just before: its label, value and button start disabled
    // together.
    DisableAll(panel,
               {kMaxRowHeightLabelWidgetID, kMaxRowHeightWidgetID, kSetMaxRowHeightButtonWidgetID});
    SelectAll(panel, {kRowHeightsDocumentScopeWidgetID, kShrinkRowsRadioWidgetID});
    DeselectAll(panel, {kRowHeightsStoryScopeWidgetID, kRowHeightsSelectionScopeWidgetID,
                        kFillRowGapsRadioWidgetID});
    DisableWidget(panel, kLargestGapLabelWidgetID);
}

void InitPatternGroups(IPanelControlData* panel) {
    InitPatternGroup(panel, kCellPatternDocumentScopeWidgetID, kCellPatternGroup);
    SetUpFilterLists(panel, kCellPatternGroup);
    Fill(panel, kCellPatternCellStyleWidgetID, IID_ICELLSTYLETABLE);
    DisableFilterLists(panel, kCellPatternGroup);

    InitPatternGroup(panel, kRowPatternDocumentScopeWidgetID, kRowPatternGroup);
    // Only the row patterns distinguish header, body and footer rows; the choice starts on the
    // header.
    ChooseOnly(panel, kRowPatternHeaderRadioWidgetID,
               {kRowPatternBodyRadioWidgetID, kRowPatternFooterRadioWidgetID});
    DeselectWidget(panel, kRowPatternApplyStyleCheckBoxWidgetID, kFalse);
    SetUpFilterLists(panel, kRowPatternGroup);
    Fill(panel, kRowPatternCellStyleWidgetID, IID_ICELLSTYLETABLE);
    DisableFilterLists(panel, kRowPatternGroup);
    // Here the cell style is optional, and its check box starts deselected, so the list is
    // disabled. The cell and column groups have no such check box, and their style lists are not
    // disabled.
    DisableWidget(panel, kRowPatternCellStyleWidgetID);

    InitPatternGroup(panel, kColumnPatternDocumentScopeWidgetID, kColumnPatternGroup);
    SetUpFilterLists(panel, kColumnPatternGroup);
    Fill(panel, kColumnPatternCellStyleWidgetID, IID_ICELLSTYLETABLE);
    DisableFilterLists(panel, kColumnPatternGroup);

    InitPatternGroup(panel, kTablePatternDocumentScopeWidgetID, kTablePatternGroup);
    SetUpFilterLists(panel, kTablePatternGroup);
    // The result of this group is a table style, so the list is filled from the table styles where
    // the other three use cell styles.
    Fill(panel, kTablePatternTableStyleWidgetID, IID_ITABLESTYLETABLE);
    DisableFilterLists(panel, kTablePatternGroup);
}

void InitRowPositions(IPanelControlData* panel) {
    // The list of steps also disables a widget +0x234 that the panel does not
    // have; disabling a missing widget does nothing, so it is left out.
    ChooseFirstScope(panel, kRowPositionDocumentScopeWidgetID);
    // The braces build the vector from a begin and end pair, so the whole options array is passed
    // on. The first radio is then the one left chosen among them.
    ChooseOnly(panel, kRowPositionFirstRadioWidgetID,
               {std::begin(kRowPositionGroup.options), std::end(kRowPositionGroup.options)});
    ChooseOnly(panel, kRowPositionHeaderRadioWidgetID,
               {kRowPositionHeaderRadioWidgetID, kRowPositionBodyRadioWidgetID,
                kRowPositionFooterRadioWidgetID});
    Fill(panel, kRowPositionCellStyleWidgetID, IID_ICELLSTYLETABLE);
    DisableWidget(panel, kRowPositionCellStyleWidgetID);
    DeselectWidget(panel, kRowPositionApplyStyleCheckBoxWidgetID, kFalse);
    // Enabled outright instead of being taken for granted, because the dialog may have been left
    // with another option chosen. The labels of the other three options are disabled next, to
    // match the choice of the first one.
    EnableAll(panel, {kRowPositionFirstLabelWidgetID, kRowPositionHeaderRadioWidgetID});
    DisableAll(panel, {kRowPositionNthLabelWidgetID, kRowPositionLastLabelWidgetID,
                       kRowPositionRepeatingLabelWidgetID});
    // Seven number boxes share the range 0 to 10000. They belong to all four options, so the range
    // is already set when the user switches from one option to another.
    for (WidgetID value : {kRowPositionFirstCountWidgetID, kRowPositionLastCountWidgetID,
                           kRowPositionNthIndexWidgetID, kRowPositionRepeatingStartWidgetID,
                           kRowPositionRepeatingGapWidgetID, kRowPositionRepeatingCountWidgetID,
                           kRowPositionRepeatingEndMarginWidgetID})
        SetWidgetRange(panel, value, 0, 10000);
}

// Follows the same pattern as InitRowPositions, but without a choice of header, body and footer
// and without a check box for the style, so the cell style list is filled and not disabled.
void InitColumnPositions(IPanelControlData* panel) {
    ChooseFirstScope(panel, kColumnPositionDocumentScopeWidgetID);
    ChooseOnly(panel, kColumnPositionFirstRadioWidgetID,
               {std::begin(kColumnPositionGroup.options), std::end(kColumnPositionGroup.options)});
    EnableWidget(panel, kColumnPositionFirstLabelWidgetID);
    DisableAll(panel, {kColumnPositionNthLabelWidgetID, kColumnPositionLastLabelWidgetID,
                       kColumnPositionRepeatingLabelWidgetID});
    Fill(panel, kColumnPositionCellStyleWidgetID, IID_ICELLSTYLETABLE);
    // The upper limit for columns is 200, against 10000 for the same seven boxes of the row
    // positions.
    for (WidgetID value :
         {kColumnPositionFirstCountWidgetID, kColumnPositionLastCountWidgetID,
          kColumnPositionNthIndexWidgetID, kColumnPositionRepeatingStartWidgetID,
          kColumnPositionRepeatingGapWidgetID, kColumnPositionRepeatingCountWidgetID,
          kColumnPositionRepeatingEndMarginWidgetID})
        SetWidgetRange(panel, value, 0, 200);
}

void InitTableStyleAndWorkbook(TableDialogObserver* observer, IPanelControlData* panel) {
    ChooseFirstScope(panel, kTableStyleDocumentScopeWidgetID);
    Fill(panel, kTableStyleToApplyWidgetID, IID_ITABLESTYLETABLE);
    ShowWorkbookWarningAgain();
    // The observer holds the import data, so without one there is nothing to reset and only the
    // list of files shown is emptied.
    if (observer)
        ResetExcelImport(panel, observer->WorkbookImport());
    else
        SetWidgetText(panel, kExcelFileListWidgetID, PMString());
}

} // namespace

// Does nothing without a panel. The observer may be null, as it is needed only for the workbook
// import. The groups work on separate widgets, so a new group can be added as a step of its own.
void InitTableDialogWidgets(TableDialogObserver* observer, IPanelControlData* panel) {
    if (!panel) return;
    InitLabels(panel);
    ChooseOnly(panel, kUnmergeDocumentScopeWidgetID,
               {kUnmergeStoryScopeWidgetID, kUnmergeSelectionScopeWidgetID});
    InitSplitAndCleanUp(panel);
    // The chosen radio is named again among the others, which ChooseOnly allows; it still ends up
    // selected.
    ChooseOnly(panel, kRepeatsDownColumnsRadioWidgetID,
               {kRepeatsDownColumnsRadioWidgetID, kRepeatsAlongRowsRadioWidgetID});
    PlaceRowButtons(panel);
    InitSizing(panel);
    InitPatternGroups(panel);
    InitRowPositions(panel);
    InitColumnPositions(panel);
    InitTableStyleAndWorkbook(observer, panel);
    SelectWidget(panel, kRepeatedRowsRadioWidgetID, kFalse);
    DeselectWidget(panel, kRepeatedColumnsRadioWidgetID, kFalse);
    ChooseOnly(panel, kSideBySideByGroupsRadioWidgetID, {kSideBySideByRowsRadioWidgetID});
    PlaceWidgetAtParentRight(panel, kArrangeRowsSideBySideButtonWidgetID, kRowButtonFrame);
}
