#pragma once
// Widgets and resources of the object-binding dialog.

#include "frame/FrameIDs.h"
#include "host/ui/Widgets.h"

constexpr WidgetID BindWidget(uint32 n) {
    return WidgetID(kQuorvanePrefix + n);
}

constexpr WidgetID kBindDialogWidgetID = BindWidget(20);
constexpr WidgetID kBindApplyExpressions = BindWidget(27);
constexpr WidgetID kBindRowIndex = BindWidget(28);
constexpr WidgetID kBindRowUID = BindWidget(29);
constexpr WidgetID kBindRowButton = BindWidget(30);
constexpr WidgetID kBindItemList = BindWidget(31);
constexpr WidgetID kBindTakeSelected = BindWidget(34);
constexpr WidgetID kBindCurrentUID = BindWidget(36);
constexpr WidgetID kBindSelectCurrent = BindWidget(38);
constexpr WidgetID kBindSelectCurrentsKey = BindWidget(39);
constexpr WidgetID kBindCurrentsKeyUID = BindWidget(40);
constexpr WidgetID kBindToSelected = BindWidget(41);
constexpr WidgetID kBindUnbind = BindWidget(42);
constexpr WidgetID kBindClearBound = BindWidget(43);
constexpr WidgetID kBindHelpTexts[] = {BindWidget(44), BindWidget(47), BindWidget(50)};
// W, H, Cx, Cy, ROT, SKEW.
constexpr WidgetID kBindExpressionFields[] = {BindWidget(45), BindWidget(46), BindWidget(48),
                                              BindWidget(49), BindWidget(51), BindWidget(52)};
constexpr WidgetID kBindItemMode = BindWidget(54);
constexpr WidgetID kBindItemModeGroup = BindWidget(55);
constexpr WidgetID kBindKeyMode = BindWidget(56);
constexpr WidgetID kBindKeyModeGroup = BindWidget(57);
constexpr WidgetID kBindKeyAndSelection = BindWidget(58);
constexpr WidgetID kBindKeyUID = BindWidget(60);
constexpr WidgetID kBindSelectKey = BindWidget(61);
constexpr WidgetID kBindKeyList = BindWidget(63);
constexpr WidgetID kBindRemember = BindWidget(64);
constexpr WidgetID kBindCopy = BindWidget(65);

constexpr RsrcID kBindObjectDialogResource = 30510;
constexpr RsrcID kBindObjectRowResource = 30930;
constexpr ClassID kBindObjectDialogBoss = kQuorvanePrefix + 186;

// The list data of a bound-item tree: the items, and their row indexes.
constexpr PMIID IID_IBOUNDITEMLISTDATA = kQuorvanePrefix + 0x3340;
constexpr ImplementationID kBoundItemListDataImpl = kQuorvanePrefix + 0x3340;
