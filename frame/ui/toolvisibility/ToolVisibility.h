#pragma once
// The tool-visibility panel: one row per tool in the stored order, a check box
// per row, buttons to show or hide every tool, and reordering by drag and drop.
// Every change is written straight into the session's IMenuSetData.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"
#include "host/ui/Dialogs.h"

#include "frame/FrameIDs.h"
#include <utility>
#include <vector>

constexpr RsrcID kSetMenuPanelResource = 31510;
constexpr RsrcID kSetMenuRowResource = 31610;
constexpr RsrcID kAfterSetMenuDialogResource = 250;

void FillToolVisibilityList(IPanelControlData* panel);
void ShowAllTools(IPanelControlData* panel);
void HideAllTools(IPanelControlData* panel);
void HidePanel(WidgetID panel);
void OpenDialogFromResource(const RsrcID& id, PluginID plugin, IDialog::DialogType type);

// Moves the entries at `moved` (in that order) before position `insertion` of
// the list (the end when it is outside 0..n-1). A moved index listed twice
// moves once; indices outside the name list are ignored; a flag string
// shorter than the name list counts its missing flags as shown ("1").
std::pair<WideString, WideString> ReorderToolList(const WideString& flags,
                                                  const K2Vector<WideString>& names,
                                                  const std::vector<int32>& moved, int32 insertion);
