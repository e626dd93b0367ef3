/*
 * Turns the state of the toolbox's widgets into option structs for the table operations, and
 * applies the rules that keep those widgets consistent. The readers change no widget, while the
 * rules further down select, enable or fill widgets. Making a choice takes separate steps that do
 * not call each other: GroupOf finds the group, ChooseGroupMember switches it, and
 * ApplyMemberSideEffects adjusts the widgets around it. The groups, dependents and style triggers
 * live in static tables that are built on first use and not changed afterwards, so pointers and
 * references into them stay valid. Parallel arrays are matched by index and some widget IDs are
 * computed by adding 1 or 2, so neither the array order nor the ID numbering can change freely.
 */
#include "tables/ui/TableDialogOptions.h"

#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "tables/ui/TableDialogIDs.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Works only for widgets whose IDs were assigned consecutively; renumbering one box of such a row
// makes the readers and the exclusive groups address a different widget.
WidgetID NextWidget(WidgetID id, uint32 step) {
    return WidgetID(id.Get() + step);
}

// Number boxes hold reals; the operations count whole lines.
int32 WholeValue(IPanelControlData* panel, WidgetID id) {
    // NaN and infinity become 0. Everything else is cut toward zero, so 2.9 gives 2 and -2.9 gives
    // -2.
    const double value = GetWidgetValue(panel, id);
    if (!std::isfinite(value)) return 0;
    // The clamp has to come before the cast: converting a double that does not fit into int32 is
    // undefined behaviour. A typed 3000000000 therefore ends up as 2147483647.
    return static_cast<int32>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// A filter counts only while its check box is on. With the box off the list is not even read, so a
// style still showing in it has no influence and the result is UID(0).
UID FilterStyle(IPanelControlData* panel, WidgetID box, WidgetID list) {
    return IsWidgetSelected(panel, box) ? GetStyleDropDownSelection(panel, list) : UID(0);
}

} // namespace

// The caller names just the document box; story and selection are found at its ID plus 1 and plus
// 2. ExclusiveGroups builds the scope groups by the same arithmetic, so both depend on the same
// numbering.
TableScope ReadScopeFrom(IPanelControlData* panel, WidgetID documentBox) {
    return ReadTableScope(panel, documentBox, NextWidget(documentBox, 1),
                          NextWidget(documentBox, 2));
}

// The numeral choice is read independently of the numbering box: chineseNumerals can be true while
// numbered is false. The Arabic radio is not consulted, as anything but the Chinese radio being on
// means false.
ContinuedLabelOptions ReadLabelOptions(IPanelControlData* panel) {
    ContinuedLabelOptions options;
    options.text = GetWidgetText(panel, kTableLabelTextWidgetID).ToWideString();
    options.numbered = IsWidgetSelected(panel, kTableLabelNumberedCheckBoxWidgetID);
    options.chineseNumerals = IsWidgetSelected(panel, kTableLabelChineseRadioWidgetID);
    return options;
}

UID ReadLabelObjectStyle(IPanelControlData* panel) {
    return GetStyleDropDownSelection(panel, kTableLabelObjectStyleWidgetID);
}

// The radios for the text frame's width and for equal widths are not tested here. When they are
// chosen, or when a group has nothing selected, the defaults of ColumnWidthOptions stand, so
// changing those defaults changes what these two radios mean.
ColumnWidthOptions ReadColumnWidthOptions(IPanelControlData* panel) {
    ColumnWidthOptions options;
    if (IsWidgetSelected(panel, kWidthOfFrameColumnRadioWidgetID))
        options.reference = WidthReference::kFrameColumn;
    else if (IsWidgetSelected(panel, kWidthTypedRadioWidgetID))
        options.reference = WidthReference::kTypedWidth;
    // Distribution is a second, independent group: any way of sharing out the width can be
    // combined with any reference width.
    if (IsWidgetSelected(panel, kProportionalWidthsRadioWidgetID))
        options.distribution = WidthDistribution::kProportional;
    else if (IsWidgetSelected(panel, kEqualIncrementsRadioWidgetID))
        options.distribution = WidthDistribution::kIncrements;
    // Read whatever the reference is, even while the box is disabled; the number matters only
    // together with kTypedWidth.
    options.typedWidth = GetWidgetValue(panel, kTypedWidthWidgetID);
    return options;
}

PMReal ReadMaxRowHeight(IPanelControlData* panel) {
    return GetWidgetValue(panel, kMaxRowHeightWidgetID);
}

// Only the shrink radio is tested, so reset is false both for filling gaps and for no choice at
// all. The gap is read in either case.
RowHeightOptions ReadRowHeightOptions(IPanelControlData* panel) {
    RowHeightOptions options;
    options.reset = IsWidgetSelected(panel, kShrinkRowsRadioWidgetID);
    options.largestGap = GetWidgetValue(panel, kLargestGapWidgetID);
    return options;
}

// In each pattern group, box i governs list i, in the order paragraph, character, table, cell.
// ReadPatternFilters addresses the entries by these fixed positions and DependentsOf pairs them by
// index, so swapping two entries in one array alone would attach a box to the wrong kind of style.
const PatternGroupWidgets kCellPatternGroup = {
    kCellPatternPatternWidgetID,
    kCellPatternPatternPresetWidgetID,
    {kCellPatternParaFilterCheckBoxWidgetID, kCellPatternCharFilterCheckBoxWidgetID,
     kCellPatternTableFilterCheckBoxWidgetID, kCellPatternCellFilterCheckBoxWidgetID},
    {kCellPatternParaFilterStyleWidgetID, kCellPatternCharFilterStyleWidgetID,
     kCellPatternTableFilterStyleWidgetID, kCellPatternCellFilterStyleWidgetID}};
const PatternGroupWidgets kRowPatternGroup = {
    kRowPatternPatternWidgetID,
    kRowPatternPatternPresetWidgetID,
    {kRowPatternParaFilterCheckBoxWidgetID, kRowPatternCharFilterCheckBoxWidgetID,
     kRowPatternTableFilterCheckBoxWidgetID, kRowPatternCellFilterCheckBoxWidgetID},
    {kRowPatternParaFilterStyleWidgetID, kRowPatternCharFilterStyleWidgetID,
     kRowPatternTableFilterStyleWidgetID, kRowPatternCellFilterStyleWidgetID}};
const PatternGroupWidgets kColumnPatternGroup = {
    kColumnPatternPatternWidgetID,
    kColumnPatternPatternPresetWidgetID,
    {kColumnPatternParaFilterCheckBoxWidgetID, kColumnPatternCharFilterCheckBoxWidgetID,
     kColumnPatternTableFilterCheckBoxWidgetID, kColumnPatternCellFilterCheckBoxWidgetID},
    {kColumnPatternParaFilterStyleWidgetID, kColumnPatternCharFilterStyleWidgetID,
     kColumnPatternTableFilterStyleWidgetID, kColumnPatternCellFilterStyleWidgetID}};
const PatternGroupWidgets kTablePatternGroup = {
    kTablePatternPatternWidgetID,
    kTablePatternPatternPresetWidgetID,
    {kTablePatternParaFilterCheckBoxWidgetID, kTablePatternCharFilterCheckBoxWidgetID,
     kTablePatternTableFilterCheckBoxWidgetID, kTablePatternCellFilterCheckBoxWidgetID},
    {kTablePatternParaFilterStyleWidgetID, kTablePatternCharFilterStyleWidgetID,
     kTablePatternTableFilterStyleWidgetID, kTablePatternCellFilterStyleWidgetID}};

// Lets the preset and check box rules treat the four groups alike. A group missing from this list
// would still be readable, but its presets would do nothing and its filter boxes would have no
// dependents.
const std::vector<PatternGroupWidgets>& PatternGroups() {
    static const std::vector<PatternGroupWidgets> groups = {
        kCellPatternGroup, kRowPatternGroup, kColumnPatternGroup, kTablePatternGroup};
    return groups;
}

// The pattern is passed on exactly as typed, without a check for empty text or valid syntax. The
// four styles go through FilterStyle, so an unticked filter yields UID(0).
PatternFilters ReadPatternFilters(IPanelControlData* panel, const PatternGroupWidgets& group) {
    PatternFilters filters;
    filters.pattern = GetWidgetText(panel, group.pattern).ToWideString();
    filters.paraStyle = FilterStyle(panel, group.filterBoxes[0], group.filterLists[0]);
    filters.charStyle = FilterStyle(panel, group.filterBoxes[1], group.filterLists[1]);
    filters.tableStyle = FilterStyle(panel, group.filterBoxes[2], group.filterLists[2]);
    filters.cellStyle = FilterStyle(panel, group.filterBoxes[3], group.filterLists[3]);
    return filters;
}

// A style's UID has meaning only within its database, so the two are paired here. If there is no
// database or no style is chosen, the whole reference is invalid rather than half filled.
UIDRef ReadStyleRef(IPanelControlData* panel, WidgetID list) {
    const UID style = GetStyleDropDownSelection(panel, list);
    IDataBase* db = GetDatabaseOrFront(nullptr);
    if (!db || style == kInvalidUID) return kInvalidUIDRef;
    return UIDRef(db, style);
}

// The body and footer radios must follow headerRadio at plus 1 and plus 2. All three flags can be
// false when nothing is selected. The cell style is read even if its box is off; applyStyle alone
// tells whether it is wanted.
RowFormat ReadRowFormat(IPanelControlData* panel, WidgetID headerRadio, WidgetID applyStyleBox,
                        WidgetID styleList) {
    RowFormat format;
    format.header = IsWidgetSelected(panel, headerRadio);
    format.body = IsWidgetSelected(panel, NextWidget(headerRadio, 1));
    format.footer = IsWidgetSelected(panel, NextWidget(headerRadio, 2));
    format.applyStyle = IsWidgetSelected(panel, applyStyleBox);
    format.cellStyle = ReadStyleRef(panel, styleList);
    return format;
}

// The first three options line up with the three values and with kKinds in ReadLinePosition; the
// fourth has the four repeating boxes instead. ApplyMemberSideEffects relies on the same option
// order.
const PositionGroupWidgets kRowPositionGroup = {
    {kRowPositionFirstRadioWidgetID, kRowPositionLastRadioWidgetID, kRowPositionNthRadioWidgetID,
     kRowPositionRepeatingRadioWidgetID},
    {kRowPositionFirstCountWidgetID, kRowPositionLastCountWidgetID, kRowPositionNthIndexWidgetID},
    {kRowPositionRepeatingStartWidgetID, kRowPositionRepeatingGapWidgetID,
     kRowPositionRepeatingCountWidgetID, kRowPositionRepeatingEndMarginWidgetID}};
const PositionGroupWidgets kColumnPositionGroup = {
    {kColumnPositionFirstRadioWidgetID, kColumnPositionLastRadioWidgetID,
     kColumnPositionNthRadioWidgetID, kColumnPositionRepeatingRadioWidgetID},
    {kColumnPositionFirstCountWidgetID, kColumnPositionLastCountWidgetID,
     kColumnPositionNthIndexWidgetID},
    {kColumnPositionRepeatingStartWidgetID, kColumnPositionRepeatingGapWidgetID,
     kColumnPositionRepeatingCountWidgetID, kColumnPositionRepeatingEndMarginWidgetID}};

// Only the number boxes of the selected option are read; the remaining fields keep the defaults of
// LinePosition. With the n-th radio on and 3.7 in its box, the result is kNth with n = 3. Negative
// numbers pass through unchanged, so range checks are left to the user of the result.
LinePosition ReadLinePosition(IPanelControlData* panel, const PositionGroupWidgets& group) {
    LinePosition position;
    static constexpr LinePosition::Kind kKinds[] = {LinePosition::kFirst, LinePosition::kLast,
                                                    LinePosition::kNth};
    // Should more than one radio be on, the lowest index wins, because the loop returns at the
    // first hit.
    for (int i = 0; i < 3; ++i)
        if (IsWidgetSelected(panel, group.options[i])) {
            position.kind = kKinds[i];
            position.n = WholeValue(panel, group.values[i]);
            return position;
        }
    if (IsWidgetSelected(panel, group.options[3])) {
        position.kind = LinePosition::kRepeating;
        position.start = WholeValue(panel, group.repeating[0]);
        position.gap = WholeValue(panel, group.repeating[1]);
        position.count = WholeValue(panel, group.repeating[2]);
        position.endMargin = WholeValue(panel, group.repeating[3]);
        return position;
    }
    // No option chosen: a count of 0, which the operations refuse with their message.
    position.n = 0;
    return position;
}

// ----- Consistency rules

const std::vector<std::vector<WidgetID>>& ExclusiveGroups() {
    // Built once by the lambda on the first call. GroupOf hands out pointers to the inner vectors,
    // which is sound only because the table is not modified afterwards.
    static const std::vector<std::vector<WidgetID>> groups = [] {
        std::vector<std::vector<WidgetID>> all;
        // Only the document box of each scope is listed; its story and selection boxes are added
        // by ID offset, matching ReadScopeFrom.
        for (WidgetID first :
             {kTableLabelsDocumentScopeWidgetID, kEmptyLinesDocumentScopeWidgetID,
              kOwnParagraphDocumentScopeWidgetID, kColumnWidthsDocumentScopeWidgetID,
              kRowHeightsDocumentScopeWidgetID, kCellPatternDocumentScopeWidgetID,
              kRowPatternDocumentScopeWidgetID, kColumnPatternDocumentScopeWidgetID,
              kTablePatternDocumentScopeWidgetID, kRowPositionDocumentScopeWidgetID,
              kColumnPositionDocumentScopeWidgetID, kTableStyleDocumentScopeWidgetID,
              kUnmergeDocumentScopeWidgetID})
            all.push_back({first, NextWidget(first, 1), NextWidget(first, 2)});
        all.push_back({kTableLabelArabicRadioWidgetID, kTableLabelChineseRadioWidgetID});
        all.push_back({kSplitAboveRowRadioWidgetID, kSplitLeftOfColumnRadioWidgetID});
        all.push_back({kWidthOfTextFrameRadioWidgetID, kWidthOfFrameColumnRadioWidgetID,
                       kWidthTypedRadioWidgetID});
        all.push_back({kEqualWidthsRadioWidgetID, kProportionalWidthsRadioWidgetID,
                       kEqualIncrementsRadioWidgetID});
        all.push_back({kFillRowGapsRadioWidgetID, kShrinkRowsRadioWidgetID});
        all.push_back({kRowPatternHeaderRadioWidgetID, kRowPatternBodyRadioWidgetID,
                       kRowPatternFooterRadioWidgetID});
        // The row position panel has two groups: which rows are meant, and whether they are
        // header, body or footer rows. They are exclusive only within themselves;
        // ApplyMemberSideEffects restricts the second according to the first.
        all.push_back({kRowPositionFirstRadioWidgetID, kRowPositionLastRadioWidgetID,
                       kRowPositionNthRadioWidgetID, kRowPositionRepeatingRadioWidgetID});
        all.push_back({kRowPositionHeaderRadioWidgetID, kRowPositionBodyRadioWidgetID,
                       kRowPositionFooterRadioWidgetID});
        all.push_back({kColumnPositionFirstRadioWidgetID, kColumnPositionLastRadioWidgetID,
                       kColumnPositionNthRadioWidgetID, kColumnPositionRepeatingRadioWidgetID});
        all.push_back({kRepeatedRowsRadioWidgetID, kRepeatedColumnsRadioWidgetID});
        all.push_back({kRepeatsDownColumnsRadioWidgetID, kRepeatsAlongRowsRadioWidgetID});
        all.push_back({kSideBySideByRowsRadioWidgetID, kSideBySideByGroupsRadioWidgetID});
        return all;
    }();
    return groups;
}

// A linear search that returns the first group containing the widget. The pointer refers to the
// static table, so the caller must not free it and may keep it.
const std::vector<WidgetID>* GroupOf(WidgetID id) {
    for (const auto& group : ExclusiveGroups())
        if (std::find(group.begin(), group.end(), id) != group.end()) return &group;
    return nullptr;
}

// The chosen member is selected even if it was on already, so clicking the active radio again
// cannot leave the group empty. The kFalse arguments suppress notification; otherwise each change
// made here could come back to the observer as a new click.
void ChooseGroupMember(IPanelControlData* panel, const std::vector<WidgetID>& group,
                       WidgetID chosen) {
    for (WidgetID member : group)
        if (member != chosen) DeselectWidget(panel, member, kFalse);
    SelectWidget(panel, chosen, kFalse);
}

// Keyed by the raw ID number. Null means that the widget governs nothing, and the returned pointer
// stays valid because the map is static and not modified after it is built.
const std::vector<WidgetID>* DependentsOf(WidgetID checkBox) {
    static const std::map<uint32, std::vector<WidgetID>> dependents = [] {
        std::map<uint32, std::vector<WidgetID>> all;
        all[kTableLabelNumberedCheckBoxWidgetID.Get()] = {kTableLabelArabicRadioWidgetID,
                                                          kTableLabelChineseRadioWidgetID};
        // Each filter box governs just the one list at its own index, which gives sixteen entries
        // from the four groups.
        for (const PatternGroupWidgets& group : PatternGroups())
            for (int i = 0; i < 4; ++i)
                all[group.filterBoxes[i].Get()] = {group.filterLists[i]};
        all[kRowPatternApplyStyleCheckBoxWidgetID.Get()] = {kRowPatternCellStyleWidgetID};
        all[kRowPositionApplyStyleCheckBoxWidgetID.Get()] = {kRowPositionCellStyleWidgetID};
        // The button is among the dependents, so the maximum height cannot be set from the panel
        // while its box is off.
        all[kMaxRowHeightCheckBoxWidgetID.Get()] = {
            kMaxRowHeightLabelWidgetID, kMaxRowHeightWidgetID, kSetMaxRowHeightButtonWidgetID};
        return all;
    }();
    auto it = dependents.find(checkBox.Get());
    return it == dependents.end() ? nullptr : &it->second;
}

namespace {

// Taking the array by reference fixes its length at four at compile time. An index outside 0 to 3
// would disable all four controls.
void EnableOneOf(IPanelControlData* panel, const WidgetID (&controls)[4], int chosen) {
    for (int i = 0; i < 4; ++i)
        if (i == chosen)
            EnableWidget(panel, controls[i]);
        else
            DisableWidget(panel, controls[i]);
}

} // namespace

// Does not select the chosen member itself; that is the work of ChooseGroupMember. The cases are
// tried in turn and the first match ends the call.
bool ApplyMemberSideEffects(IPanelControlData* panel, WidgetID chosen) {
    // Both of these widths are measured from the layout, so the typed width has no use and is
    // greyed out together with its label.
    if (chosen == kWidthOfTextFrameRadioWidgetID || chosen == kWidthOfFrameColumnRadioWidgetID) {
        DisableWidget(panel, kTypedWidthLabelWidgetID);
        DisableWidget(panel, kTypedWidthWidgetID);
        return true;
    }
    if (chosen == kWidthTypedRadioWidgetID) {
        EnableWidget(panel, kTypedWidthLabelWidgetID);
        EnableWidget(panel, kTypedWidthWidgetID);
        return true;
    }
    // The largest gap matters only when gaps are filled, so its label follows that radio.
    if (chosen == kFillRowGapsRadioWidgetID || chosen == kShrinkRowsRadioWidgetID) {
        if (chosen == kFillRowGapsRadioWidgetID)
            EnableWidget(panel, kLargestGapLabelWidgetID);
        else
            DisableWidget(panel, kLargestGapLabelWidgetID);
        return true;
    }
    // Listed in the order of PositionGroupWidgets::options, so that one index finds both the radio
    // and the control it enables.
    static const WidgetID kRowControls[4] = {
        kRowPositionFirstLabelWidgetID, kRowPositionLastLabelWidgetID, kRowPositionNthLabelWidgetID,
        kRowPositionRepeatingLabelWidgetID};
    static const WidgetID kColumnControls[4] = {
        kColumnPositionFirstLabelWidgetID, kColumnPositionLastLabelWidgetID,
        kColumnPositionNthLabelWidgetID, kColumnPositionRepeatingLabelWidgetID};
    for (int i = 0; i < 4; ++i) {
        if (chosen == kRowPositionGroup.options[i]) {
            EnableOneOf(panel, kRowControls, i);
            // The first n rows can only become header rows, the last n only
            // footer rows: the other kind is taken away for them.
            if (i == 0) {
                // Deselected before it is disabled, since a greyed-out footer radio that stayed on
                // could still be read as the chosen row kind. The header radio is only made
                // available, not selected.
                DeselectWidget(panel, kRowPositionFooterRadioWidgetID, kFalse);
                DisableWidget(panel, kRowPositionFooterRadioWidgetID);
                EnableWidget(panel, kRowPositionHeaderRadioWidgetID);
            } else if (i == 1) {
                // The mirror case for the last n rows: footer becomes available, and header is
                // switched off and disabled.
                EnableWidget(panel, kRowPositionFooterRadioWidgetID);
                DeselectWidget(panel, kRowPositionHeaderRadioWidgetID, kFalse);
                DisableWidget(panel, kRowPositionHeaderRadioWidgetID);
            } else {
                // The n-th row and repeating runs allow either kind, so both radios are enabled
                // again in case an earlier choice had disabled one.
                EnableWidget(panel, kRowPositionHeaderRadioWidgetID);
                EnableWidget(panel, kRowPositionFooterRadioWidgetID);
            }
            return true;
        }
        if (chosen == kColumnPositionGroup.options[i]) {
            EnableOneOf(panel, kColumnControls, i);
            return true;
        }
    }
    return false;
}

// The doubled backslashes are C++ escapes: index 2 yields the text \d+, which matches a run of
// digits. Any index outside 0 to 3, such as -1 for no selection, yields an empty string. The text
// is marked as not translatable because it is syntax, not wording.
PMString PresetPattern(int32 index) {
    static const char* const kPatterns[] = {".+", "~K+", "\\d+", "[\\l\\u]+"};
    if (index < 0 || index >= 4) return PMString();
    return PMString(kPatterns[index], PMString::kDontTranslateDuringCall);
}

// The result says whether the widget is a preset list, not whether a pattern was written.
bool ApplyPatternPreset(IPanelControlData* panel, WidgetID preset) {
    for (const PatternGroupWidgets& group : PatternGroups()) {
        if (group.preset != preset) continue;
        const int32 index = GetDropdownIndex(panel, preset);
        // Without a valid entry the pattern box is left alone; writing PresetPattern's empty
        // string would wipe out what the user typed. The limit of 4 has to grow along with the
        // array in PresetPattern.
        if (index >= 0 && index < 4) SetWidgetText(panel, group.pattern, PresetPattern(index));
        return true;
    }
    return false;
}

namespace {

// Ties one trigger widget to a kind of style and to the lists, across several panels, that show
// this kind.
struct StyleListTrigger {
    WidgetID trigger;
    PMIID styleTable;
    bool bind; // paragraph and character lists are bound, the others filled
    std::vector<WidgetID> lists;
};

// A new style list has to be entered here under its kind, or RefreshStyleLists will pass it over.
// Filter lists and lists of styles to apply stand side by side, since both show the same styles:
// the table style entry covers four filters and two lists of the second sort.
const std::vector<StyleListTrigger>& StyleTriggers() {
    static const std::vector<StyleListTrigger> triggers = {
        {kTableObjectStylesTriggerWidgetID,
         IID_IOBJECTSTYLETABLE,
         false,
         {kTableLabelObjectStyleWidgetID}},
        {kTableCharStylesTriggerWidgetID,
         IID_ICHARSTYLETABLE,
         true,
         {kCellPatternCharFilterStyleWidgetID, kRowPatternCharFilterStyleWidgetID,
          kColumnPatternCharFilterStyleWidgetID, kTablePatternCharFilterStyleWidgetID}},
        {kTableParaStylesTriggerWidgetID,
         IID_IPARASTYLETABLE,
         true,
         {kCellPatternParaFilterStyleWidgetID, kRowPatternParaFilterStyleWidgetID,
          kColumnPatternParaFilterStyleWidgetID, kTablePatternParaFilterStyleWidgetID}},
        {kTableTableStylesTriggerWidgetID,
         IID_ITABLESTYLETABLE,
         false,
         {kCellPatternTableFilterStyleWidgetID, kRowPatternTableFilterStyleWidgetID,
          kColumnPatternTableFilterStyleWidgetID, kTablePatternTableFilterStyleWidgetID,
          kTablePatternTableStyleWidgetID, kTableStyleToApplyWidgetID}},
        {kTableCellStylesTriggerWidgetID,
         IID_ICELLSTYLETABLE,
         false,
         {kCellPatternCellFilterStyleWidgetID, kCellPatternCellStyleWidgetID,
          kRowPatternCellFilterStyleWidgetID, kRowPatternCellStyleWidgetID,
          kColumnPatternCellFilterStyleWidgetID, kColumnPatternCellStyleWidgetID,
          kTablePatternCellFilterStyleWidgetID, kRowPositionCellStyleWidgetID,
          kColumnPositionCellStyleWidgetID}},
    };
    return triggers;
}

} // namespace

// One trigger refreshes its lists on all panels at once. Each is handed kInvalidUID, the value
// that ReadStyleRef takes to mean no style.
bool RefreshStyleLists(IPanelControlData* panel, WidgetID trigger) {
    for (const StyleListTrigger& entry : StyleTriggers()) {
        if (entry.trigger != trigger) continue;
        const UID none = kInvalidUID;
        for (WidgetID list : entry.lists)
            if (entry.bind)
                InitStyleDropDown(panel, list, entry.styleTable, &none);
            else
                FillStyleDropDown(panel, list, entry.styleTable, &none);
        return true;
    }
    return false;
}

// Derived from StyleTriggers, so a trigger added there appears here without a second list to
// maintain.
const std::vector<WidgetID>& StyleListTriggers() {
    static const std::vector<WidgetID> triggers = [] {
        std::vector<WidgetID> all;
        for (const StyleListTrigger& entry : StyleTriggers())
            all.push_back(entry.trigger);
        return all;
    }();
    return triggers;
}
