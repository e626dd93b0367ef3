#pragma once
// The plug-in's menu and context-menu actions: the action IDs are named in
// FrameIDs.h with the action component's implementation and the boss that owns
// them (resources/quorvane-actions.json).

#include "frame/FrameIDs.h"

// The dialog the open-dialog action shows, and how.
constexpr RsrcID kOpenDialogResourceID = 250;
constexpr int32 kOpenDialogType = 2;
