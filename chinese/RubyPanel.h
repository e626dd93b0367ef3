#pragma once
// The ruby panel: reading form, keep options, style filters, scope, override
// list, and the buttons that add ruby per range or per character or remove it.

#include "chinese/RubyOptions.h"
#include "host/base/IDs.h"

class IPanelControlData;

constexpr ImplementationID kRubyPanelObserverImpl = kQuorvanePrefix + 0x2C;
constexpr RsrcID kRubyPanelResource = 6220;
constexpr WidgetID kRubyPanelWidgetID = kQuorvanePrefix + 0x129;

constexpr WidgetID kRubyLoadListWidgetID = kQuorvanePrefix + 0xBB;
constexpr WidgetID kRubyListFieldWidgetID = kQuorvanePrefix + 0xBC;
constexpr WidgetID kRubyClearListWidgetID = kQuorvanePrefix + 0x12C;
constexpr WidgetID kRubyParaStyleCheckWidgetID = kQuorvanePrefix + 0xCE;
constexpr WidgetID kRubyParaStyleWidgetID = kQuorvanePrefix + 0xCA;
constexpr WidgetID kRubyCharStyleCheckWidgetID = kQuorvanePrefix + 0xCF;
constexpr WidgetID kRubyCharStyleWidgetID = kQuorvanePrefix + 0xCB;
constexpr WidgetID kRubyFirstFormWidgetID = kQuorvanePrefix + 0x12E; // four radios
constexpr WidgetID kRubyKeepLettersWidgetID = kQuorvanePrefix + 0x133;
constexpr WidgetID kRubyKeepNumbersWidgetID = kQuorvanePrefix + 0x134;
constexpr WidgetID kRubyKeepPunctuationWidgetID = kQuorvanePrefix + 0x135;
constexpr WidgetID kRubyFirstScopeWidgetID = kQuorvanePrefix + 0xD4; // three radios
constexpr WidgetID kRubyPerRangeWidgetID = kQuorvanePrefix + 0x12A;
constexpr WidgetID kRubyPerCharWidgetID = kQuorvanePrefix + 0x12B;
constexpr WidgetID kRubyRemoveWidgetID = kQuorvanePrefix + 0x136;
constexpr WidgetID kRubyVerticalPanelWidgetID = kQuorvanePrefix + 0x459;

// The i-th widget of a row of radio buttons.
inline WidgetID NthRubyWidget(WidgetID first, int32 i) {
    return WidgetID(first.Get() + static_cast<uint32>(i));
}

[[nodiscard]] int32 LoadRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
int32 ClearRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
int32 AddRubyPerRange(IPanelControlData* panel, const RubyOverrides& lists);
int32 AddRubyPerChar(IPanelControlData* panel, const RubyOverrides& lists);
[[nodiscard]] int32 RemoveRuby(IPanelControlData* panel);
