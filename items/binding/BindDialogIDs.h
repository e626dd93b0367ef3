#pragma once
// Widgets and resources of the object-binding dialog.

#include "frame/FrameIDs.h"
#include "host/ui/Widgets.h"
#include "items/ItemsIDs.h"

constexpr WidgetID kBindHelpTexts[] = {kBindHelpText1WidgetID, kBindHelpText2WidgetID,
                                       kBindHelpText3WidgetID};
// W, H, Cx, Cy, ROT, SKEW.
constexpr WidgetID kBindExpressionFields[] = {
    kBindWExpressionWidgetID,  kBindHExpressionWidgetID,   kBindCxExpressionWidgetID,
    kBindCyExpressionWidgetID, kBindRotExpressionWidgetID, kBindSkewExpressionWidgetID};

constexpr RsrcID kBindObjectDialogResource = 30510;
constexpr RsrcID kBindObjectRowResource = 30930;

// The list data of a bound-item tree: the items, and their row indexes.
