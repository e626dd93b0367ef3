#pragma once
// The text transform panel: eight attribute groups graded across the
// selected characters, one undoable step "Text TransForm".

#include "frame/FrameIDs.h"
#include "host/base/IDs.h"
#include "host/ui/Widgets.h"

#include "items/ItemsIDs.h"
#include <array>

class IPanelControlData;

constexpr RsrcID kTextTransformPanelResource = 30950;
constexpr int32 kTextTransformGroups = 8;
constexpr int32 kColorGroup = 6;
constexpr int32 kTintGroup = 7;

// The widgets of one group: its check box, the container it enables, the
// start and end fields and the three radios of the kind.
struct TransformGroupWidgets {
    WidgetID checkBox;
    WidgetID container;
    WidgetID start;
    WidgetID end;
    std::array<WidgetID, 3> radios;

    constexpr WidgetID Radio(int32 kind) const { return radios[static_cast<size_t>(kind)]; }
};

constexpr std::array<TransformGroupWidgets, kTextTransformGroups> kTransformGroupWidgets = {{
    {kTextTransformSizeCheckBoxWidgetID,
     kTextTransformSizeGroupWidgetID,
     kTextTransformSizeStartFieldWidgetID,
     kTextTransformSizeEndFieldWidgetID,
     {kTextTransformSizeForwardRadioWidgetID, kTextTransformSizeBackwardRadioWidgetID,
      kTextTransformSizeRandomRadioWidgetID}},
    {kTextTransformHorizontalScaleCheckBoxWidgetID,
     kTextTransformHorizontalScaleGroupWidgetID,
     kTextTransformHorizontalScaleStartFieldWidgetID,
     kTextTransformHorizontalScaleEndFieldWidgetID,
     {kTextTransformHorizontalScaleForwardRadioWidgetID,
      kTextTransformHorizontalScaleBackwardRadioWidgetID,
      kTextTransformHorizontalScaleRandomRadioWidgetID}},
    {kTextTransformVerticalScaleCheckBoxWidgetID,
     kTextTransformVerticalScaleGroupWidgetID,
     kTextTransformVerticalScaleStartFieldWidgetID,
     kTextTransformVerticalScaleEndFieldWidgetID,
     {kTextTransformVerticalScaleForwardRadioWidgetID,
      kTextTransformVerticalScaleBackwardRadioWidgetID,
      kTextTransformVerticalScaleRandomRadioWidgetID}},
    {kTextTransformLeadingCheckBoxWidgetID,
     kTextTransformLeadingGroupWidgetID,
     kTextTransformLeadingStartFieldWidgetID,
     kTextTransformLeadingEndFieldWidgetID,
     {kTextTransformLeadingForwardRadioWidgetID, kTextTransformLeadingBackwardRadioWidgetID,
      kTextTransformLeadingRandomRadioWidgetID}},
    {kTextTransformTrackingCheckBoxWidgetID,
     kTextTransformTrackingGroupWidgetID,
     kTextTransformTrackingStartFieldWidgetID,
     kTextTransformTrackingEndFieldWidgetID,
     {kTextTransformTrackingForwardRadioWidgetID, kTextTransformTrackingBackwardRadioWidgetID,
      kTextTransformTrackingRandomRadioWidgetID}},
    {kTextTransformBaselineShiftCheckBoxWidgetID,
     kTextTransformBaselineShiftGroupWidgetID,
     kTextTransformBaselineShiftStartFieldWidgetID,
     kTextTransformBaselineShiftEndFieldWidgetID,
     {kTextTransformBaselineShiftForwardRadioWidgetID,
      kTextTransformBaselineShiftBackwardRadioWidgetID,
      kTextTransformBaselineShiftRandomRadioWidgetID}},
    {kTextTransformColourCheckBoxWidgetID,
     kTextTransformColourGroupWidgetID,
     kTextTransformColourStartSwatchWidgetID,
     kTextTransformColourEndSwatchWidgetID,
     {kTextTransformColourForwardRadioWidgetID, kTextTransformColourBackwardRadioWidgetID,
      kTextTransformColourRandomRadioWidgetID}},
    {kTextTransformTintCheckBoxWidgetID,
     kTextTransformTintGroupWidgetID,
     kTextTransformTintStartFieldWidgetID,
     kTextTransformTintEndFieldWidgetID,
     {kTextTransformTintForwardRadioWidgetID, kTextTransformTintBackwardRadioWidgetID,
      kTextTransformTintRandomRadioWidgetID}},
}};

constexpr const TransformGroupWidgets& GroupWidgets(int32 group) {
    return kTransformGroupWidgets[static_cast<size_t>(group)];
}

// The values the host takes for each group, as typed in the panel: point
// size, horizontal and vertical scale (per cent), leading, tracking
// (thousandths of an em), baseline shift, and tint (per cent); the colour
// group takes swatches.
struct TransformValueRange {
    double low, high;
    const char* what;
};
constexpr std::array<TransformValueRange, kTextTransformGroups> kTransformValueRanges = {{
    {0.1, 1296, "point size (pt)"},
    {1, 1000, "horizontal scale (%)"},
    {1, 1000, "vertical scale (%)"},
    {0, 5000, "leading (pt)"},
    {-1000, 10000, "tracking (1/1000 em)"},
    {-5000, 5000, "baseline shift (pt)"},
    {0, 0, "colour"},
    {0, 100, "tint (%)"},
}};

// What the user chose in the panel.
struct TextTransformState {
    std::array<bool, kTextTransformGroups> enabled{};
    std::array<int16, kTextTransformGroups> kind{};
};

// True when the start and end values of every enabled group lie in the
// host's range; otherwise false after an alert that names the group and its
// range. Checked before the step begins, so a refusal changes nothing.
[[nodiscard]] bool CheckTransformValues(const TextTransformState& state, IPanelControlData* panel);

// 0 when every selected character got its values; 1 when nothing is
// selected or a series, an attribute command or the progress bar failed or
// was cancelled. Runs inside the caller's sequence.
[[nodiscard]] int32 TransformSelectedText(const TextTransformState& state,
                                          IPanelControlData* panel);
