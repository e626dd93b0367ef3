#pragma once
// What the table toolbox's panels say, read from their widgets into the
// options the table operations take, and the rules that keep the option
// widgets consistent: exclusive groups, widgets enabled by a check box or by
// a group member, pattern presets and the style lists.

#include "host/base/IDs.h"
#include "host/base/PMString.h"
#include "tables/CellPatternSearch.h"
#include "tables/LineRuns.h"
#include "tables/PositionOperations.h"
#include "tables/TableScope.h"
#include "tables/layout/ContinuedTableLabels.h"
#include "tables/layout/TableSizing.h"

#include <vector>

class IPanelControlData;

// A scope is three boxes with consecutive IDs: document, story, selection.
TableScope ReadScopeFrom(IPanelControlData* panel, WidgetID documentBox);

ContinuedLabelOptions ReadLabelOptions(IPanelControlData* panel);
UID ReadLabelObjectStyle(IPanelControlData* panel);
ColumnWidthOptions ReadColumnWidthOptions(IPanelControlData* panel);
PMReal ReadMaxRowHeight(IPanelControlData* panel);
RowHeightOptions ReadRowHeightOptions(IPanelControlData* panel);

// The pattern groups (cells, rows, columns, tables by pattern).
struct PatternGroupWidgets {
    WidgetID pattern;
    WidgetID preset;
    WidgetID filterBoxes[4]; // paragraph, character, table, cell style
    WidgetID filterLists[4];
};
extern const PatternGroupWidgets kCellPatternGroup;
extern const PatternGroupWidgets kRowPatternGroup;
extern const PatternGroupWidgets kColumnPatternGroup;
extern const PatternGroupWidgets kTablePatternGroup;
const std::vector<PatternGroupWidgets>& PatternGroups();

PatternFilters ReadPatternFilters(IPanelControlData* panel, const PatternGroupWidgets& group);
// The style chosen in a table- or cell-style list, on the front document.
UIDRef ReadStyleRef(IPanelControlData* panel, WidgetID list);
RowFormat ReadRowFormat(IPanelControlData* panel, WidgetID headerRadio, WidgetID applyStyleBox,
                        WidgetID styleList);

// The position groups (rows and columns by position).
struct PositionGroupWidgets {
    WidgetID options[4];   // first n, last n, n-th, repeating runs
    WidgetID values[3];    // n of the first three options
    WidgetID repeating[4]; // start, gap, count, end margin
};
extern const PositionGroupWidgets kRowPositionGroup;
extern const PositionGroupWidgets kColumnPositionGroup;
LinePosition ReadLinePosition(IPanelControlData* panel, const PositionGroupWidgets& group);

// ----- Consistency rules

// The exclusive groups; each scope is one.
const std::vector<std::vector<WidgetID>>& ExclusiveGroups();
// The group the widget belongs to, or null.
const std::vector<WidgetID>* GroupOf(WidgetID id);
// Selects the chosen member and deselects the others, telling no observer.
void ChooseGroupMember(IPanelControlData* panel, const std::vector<WidgetID>& group,
                       WidgetID chosen);

// The widgets a check box enables while it is on; null for another widget.
const std::vector<WidgetID>* DependentsOf(WidgetID checkBox);
// What choosing a group member enables and disables besides the group rule;
// false for a member without such an effect.
bool ApplyMemberSideEffects(IPanelControlData* panel, WidgetID chosen);

// The pattern a preset entry stands for ("" for none).
PMString PresetPattern(int32 index);
// Writes the preset's pattern into its group's pattern box; false for a
// widget that is no preset list.
bool ApplyPatternPreset(IPanelControlData* panel, WidgetID preset);

// Fills or binds the style lists that the trigger names; false for a widget
// that is no trigger.
bool RefreshStyleLists(IPanelControlData* panel, WidgetID trigger);
const std::vector<WidgetID>& StyleListTriggers();
