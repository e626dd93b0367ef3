#pragma once
// Resources and widgets of the dialogs that arrange many page items at once:
// moving the items of even and odd pages, and transforming the selection.

#include "frame/FrameIDs.h"
#include "host/base/IDs.h"

constexpr uint32 ItemDialogWidget(uint32 n) {
    return kQuorvanePrefix + n;
}

// Move items.
constexpr RsrcID kMoveItemsDialogResourceID = 5750;
constexpr WidgetID kMoveFirstGroupWidgetID = ItemDialogWidget(58);
constexpr WidgetID kMoveFirstFromWidgetID = ItemDialogWidget(36);
constexpr WidgetID kMoveFirstToWidgetID = ItemDialogWidget(40);
constexpr WidgetID kMoveFirstDXWidgetID = ItemDialogWidget(44);
constexpr WidgetID kMoveFirstDYWidgetID = ItemDialogWidget(46);
constexpr WidgetID kMoveFirstOptionsWidgetID = ItemDialogWidget(61);
constexpr WidgetID kMoveSecondGroupWidgetID = ItemDialogWidget(59);
constexpr WidgetID kMoveSecondFromWidgetID = ItemDialogWidget(57);
constexpr WidgetID kMoveSecondToWidgetID = ItemDialogWidget(56);
constexpr WidgetID kMoveSecondDXWidgetID = ItemDialogWidget(45);
constexpr WidgetID kMoveSecondDYWidgetID = ItemDialogWidget(47);
constexpr WidgetID kMoveSecondOptionsWidgetID = ItemDialogWidget(62);
constexpr WidgetID kMovePreviewWidgetID = ItemDialogWidget(60);
constexpr WidgetID kMoveLockedWidgetID = ItemDialogWidget(900);

// Transform items.
constexpr RsrcID kTransformDialogResourceID = 5700;
