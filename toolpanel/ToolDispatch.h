#pragma once
// What a click on a tool button of the tool list does: the tool's worker as
// one named undoable step, its dialog, its panel or its selectable dialog at
// a given panel; with Alt held, the tool's help video instead.

#include "host/base/Types.h"

// Whether the tool ID has an entry (every tool of the tool table has one).
bool IsDispatchedTool(int32 toolID);
// Carries out the click on the tool's button; `alt` and `chineseUI` as read
// at the click.
void DispatchToolClick(int32 toolID, bool alt, bool chineseUI);
