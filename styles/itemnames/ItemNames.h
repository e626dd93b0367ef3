#pragma once
// The names of the selected page items, as the data-merge panel shows and
// sets them: the names by which the list-driven tools find their items.

#include "frame/FrameIDs.h"
#include "host/base/PMString.h"
#include "host/ui/Widgets.h"
#include "styles/StylesIDs.h"

class IPanelControlData;
class IControlView;

// Each selected item's name followed by a carriage return, in selection
// order; empty without a layout selection.
PMString GetSelectedItemNames();
// Renames every selected item, as one undoable step "data merge"; 0 also
// when nothing is selected, non-zero (rolled back) when a rename fails.
[[nodiscard]] ErrorCode RenameSelectedItems(const PMString& name);

void ShowSelectedItemNames(IPanelControlData* panel, WidgetID names);
void InitItemNamePanel(IControlView* view, IPanelControlData* panel);
// Renames the selection to the input's text, empties the input and shows the
// names the items now have.
void RenameFromInput(IPanelControlData* panel, WidgetID input);
