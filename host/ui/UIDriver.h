// What a user does to widgets, for tests and session scripts: each action goes
// through the widget's own facets and sends the messages a person's action
// would. Actions on a missing, disabled or hidden widget do nothing and
// answer false.
#pragma once

#include "host/ui/Dialogs.h"
#include "host/ui/DragDrop.h"
#include "host/ui/Events.h"
#include "host/ui/Widgets.h"

#include <vector>

namespace qhost::ui {

// The widget with the ID at any depth below `root`, or `root` itself.
IControlView* FindWidget(const IPMUnknown* root, const WidgetID& id);

// Presses a button, or toggles a check box, or chooses a radio button. A
// drawn button is clicked with the pointer: it moves over the button, the
// left button goes down and up, and the pointer leaves.
bool Click(const IPMUnknown* root, const WidgetID& id);
// The tip the widget shows while the pointer rests on it ("" without one).
std::string TipText(const IPMUnknown* root, const WidgetID& id);
// Ticks (on) or clears a check box.
bool SetCheck(const IPMUnknown* root, const WidgetID& id, bool on);
// Types a text into a text or numeric field.
bool TypeText(const IPMUnknown* root, const WidgetID& id, const std::string& text);
// Chooses entry `index` of a drop-down.
bool ChooseEntry(const IPMUnknown* root, const WidgetID& id, int32 index);
// Sets a numeric field to `value`, as typing the number does.
bool SetValue(const IPMUnknown* root, const WidgetID& id, PMReal value);
// Chooses the swatch of a swatch drop-down, or the style of a style drop-down.
bool ChooseSwatch(const IPMUnknown* root, const WidgetID& id, UID swatch);
bool ChooseStyle(const IPMUnknown* root, const WidgetID& id, UID style);

// The row widget `row` of a tree view (no reference added), or null.
IControlView* TreeRow(const IPMUnknown* tree, int32 row);
int32 TreeRowCount(const IPMUnknown* tree);
// Clicks a row (Cmd adds or removes it from the selection).
bool ClickRow(const IPMUnknown* tree, int32 row, bool cmd = false);
// Selects the rows in the order given (the first with a plain click, the
// others with Cmd), presses on the last and drags it onto `targetRow` of the
// tree `target` (-1: below every row) with the position code (negative:
// after the row). The target defaults to the same tree.
bool DragRows(const IPMUnknown* tree, const std::vector<int32>& rows, int32 targetRow,
              int32 position, const IPMUnknown* target = nullptr);

// Turns the mouse wheel over the widget (dy < 0: up); Shift for larger steps.
bool Wheel(const IPMUnknown* widget, PMReal dy, bool shift = false);
bool PressKey(const IPMUnknown* widget, const VirtualKey& key);

// The dialog opened last that is still open (no reference added), or null.
IDialog* FrontDialog();
IPanelMgr* PanelManager(); // no reference added

} // namespace qhost::ui
