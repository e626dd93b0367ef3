#pragma once
// The plug-in's menu and context-menu actions: the action IDs (plug-in prefix
// + 0 to + 35), the action component's implementation and the boss that
// owns the actions (resources/quorvane-actions.json).

#include "host/base/IDs.h"

constexpr ActionID QuorvaneAction(uint32 n) {
    return ActionID(kQuorvanePrefix + n);
}

constexpr uint32 kLastActionNumber = 35;

constexpr ActionID kShopPageActionID = QuorvaneAction(0x00);
constexpr ActionID kOpenDialogActionID = QuorvaneAction(0x04);
constexpr ActionID kClearSpaceActionID = QuorvaneAction(0x0B);
constexpr ActionID kFitFrameWidthActionID = QuorvaneAction(0x10);
constexpr ActionID kLinkTextFramesActionID = QuorvaneAction(0x11);
constexpr ActionID kSplitTextFramesActionID = QuorvaneAction(0x12);
constexpr ActionID kBreakTextFramesActionID = QuorvaneAction(0x13);
constexpr ActionID kSinglePageActionID = QuorvaneAction(0x14);
constexpr ActionID kRemoveEmptyFramesActionID = QuorvaneAction(0x15);
constexpr ActionID kFitOverflowActionID = QuorvaneAction(0x16);
constexpr ActionID kSplitTableAtRowActionID = QuorvaneAction(0x17);
constexpr ActionID kSplitTableAtColumnActionID = QuorvaneAction(0x18);
constexpr ActionID kDeleteEmptyRowsColumnsActionID = QuorvaneAction(0x19);
constexpr ActionID kTablesOnOwnParagraphsActionID = QuorvaneAction(0x1A);
constexpr ActionID kInstallContextMenusActionID = QuorvaneAction(0x1B);
constexpr ActionID kRemoveContextMenusActionID = QuorvaneAction(0x1C);
constexpr ActionID kSeparatorActionID = QuorvaneAction(0x1D);
constexpr ActionID kFitPageToItemActionID = QuorvaneAction(0x21);
constexpr ActionID kTransposeTableActionID = QuorvaneAction(0x22);
constexpr ActionID kToggleTableFlagActionID = QuorvaneAction(0x23);

// The dialog the open-dialog action shows, and how.
constexpr RsrcID kOpenDialogResourceID = 250;
constexpr int32 kOpenDialogType = 2;

constexpr ImplementationID kZqdActionComponentImpl = kQuorvanePrefix + 0;
constexpr ClassID kZqdActionComponentBoss = kQuorvanePrefix + 0xF01;
