#pragma once
// The plug-in's menu and context-menu actions: the action IDs (plug-in prefix
// + 0 to + 35), the action component's implementation and the boss that
// owns the actions (resources/quorvane-actions.json).

#include "frame/FrameIDs.h"

constexpr ActionID QuorvaneAction(uint32 n) {
    return ActionID(kQuorvanePrefix + n);
}

constexpr uint32 kLastActionNumber = 35;

// The dialog the open-dialog action shows, and how.
constexpr RsrcID kOpenDialogResourceID = 250;
constexpr int32 kOpenDialogType = 2;
