#pragma once
// The ruby panel: reading form, keep options, style filters, scope, override
// list, and the buttons that add ruby per range or per character or remove it.

#include "chinese/ChineseIDs.h"
#include "chinese/RubyOptions.h"
#include "host/base/IDs.h"

class IPanelControlData;

constexpr RsrcID kRubyPanelResource = 6220;

// The i-th widget of a row of radio buttons.
inline WidgetID NthRubyWidget(WidgetID first, int32 i) {
    return WidgetID(first.Get() + static_cast<uint32>(i));
}

[[nodiscard]] int32 LoadRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
int32 ClearRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
int32 AddRubyPerRange(IPanelControlData* panel, const RubyOverrides& lists);
int32 AddRubyPerChar(IPanelControlData* panel, const RubyOverrides& lists);
[[nodiscard]] int32 RemoveRuby(IPanelControlData* panel);
