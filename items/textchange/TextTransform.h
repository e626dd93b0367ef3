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

// What the user chose in the panel.
struct TextTransformState {
    std::array<bool, kTextTransformGroups> enabled{};
    std::array<int16, kTextTransformGroups> kind{};
};

// 0 when every selected character got its values; 1 when nothing is
// selected or a series, an attribute command or the progress bar failed or
// was cancelled. Runs inside the caller's sequence.
[[nodiscard]] int32 TransformSelectedText(const TextTransformState& state,
                                          IPanelControlData* panel);
