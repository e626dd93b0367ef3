#pragma once
// Widgets of the batch and the one-by-one find/change dialogs (both dialogs
// lay out the same widgets; resources/quorvane-findchange.json).

#include "host/base/IDs.h"

constexpr WidgetID FindChangeWidget(uint32 n) {
    return WidgetID(kQuorvanePrefix + n);
}

constexpr WidgetID kFindChangeLoadButtonWidgetID = FindChangeWidget(187);
constexpr WidgetID kFindChangeListFieldWidgetID = FindChangeWidget(188);
constexpr WidgetID kFindChangeTextModeWidgetID = FindChangeWidget(191);
constexpr WidgetID kFindChangeGrepModeWidgetID = FindChangeWidget(192);
// ScopeOption1 to ScopeOption5: +193 to +197; TextModeOption1, 2: +198, +199;
// CommonOption1, 2: +200, +201.
constexpr uint32 kFindChangeFirstFlagNumber = 193;
// Find paragraph and character style, change paragraph and character style
// (+202 to +205), each used when its check box (+206 to +209) is on.
constexpr uint32 kFindChangeFirstStyleNumber = 202;
constexpr uint32 kFindChangeFirstStyleBoxNumber = 206;
constexpr WidgetID kFindChangeDocumentScopeWidgetID = FindChangeWidget(212);
constexpr WidgetID kFindChangeStoryScopeWidgetID = FindChangeWidget(213);
constexpr WidgetID kFindChangeSelectionScopeWidgetID = FindChangeWidget(214);

constexpr RsrcID kFindChangeDialogResourceID = 5800;
constexpr RsrcID kOneFindChangeDialogResourceID = 5900;
