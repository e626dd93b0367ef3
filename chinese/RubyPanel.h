#pragma once
// The ruby panel: reading form, keep options, style filters, scope, override
// list, and the buttons that add ruby per range or per character or remove it.

#include "chinese/ChineseIDs.h"
#include "chinese/RubyOptions.h"
#include "host/base/IDs.h"

#include <array>

class IPanelControlData;

constexpr RsrcID kRubyPanelResource = 6220;

// The radios of the ruby's form, in the order of the forms' values.
constexpr std::array<WidgetID, 4> kRubyFormRadios = {
    kRubyLowerPinyinRadioWidgetID, kRubyPinyinRadioWidgetID, kRubyPINYINRadioWidgetID,
    kRubyZhuyinRadioWidgetID};
// The radios of the scope: document, story, selection.
constexpr std::array<WidgetID, 3> kRubyScopeRadios = {
    kRubyDocumentRadioWidgetID, kRubyStoryRadioWidgetID, kRubySelectionRadioWidgetID};

[[nodiscard]] int32 LoadRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
[[nodiscard]] int32 ClearRubyOverrides(IPanelControlData* panel, RubyOverrides& lists);
[[nodiscard]] int32 AddRubyPerRange(IPanelControlData* panel, const RubyOverrides& lists);
[[nodiscard]] int32 AddRubyPerChar(IPanelControlData* panel, const RubyOverrides& lists);
[[nodiscard]] int32 RemoveRuby(IPanelControlData* panel);
