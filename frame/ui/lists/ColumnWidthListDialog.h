#pragma once
// What the table toolbox's observer needs for the column-width list: the
// widgets to watch, with their protocols, and what a change of each does.
// The list starts empty at every opening: the dialog is built afresh from its
// resources, so nothing needs resetting.

#include "host/base/IDs.h"
#include "host/ui/Widgets.h"

#include <utility>
#include <vector>

// (widget, protocol) for each widget of the list's panel the observer
// attaches to: the four buttons for their press, the count box for its text.
std::vector<std::pair<WidgetID, PMIID>> ColumnWidthListWatchedWidgets();
bool IsColumnWidthListWidget(WidgetID id);
// Runs what the widget's change asks for: applying the widths as the undoable
// step "Table" (rolled back when refused), loading them, resizing the list to
// the count box, or selecting the previous or next table of as many columns
// (neither of the last three is an undo step). Buttons act on their "on"
// message, the count box on any.
void ColumnWidthListWidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change);
