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

// Widgets of group k: check box, container, start and end fields, three radios.
constexpr WidgetID TransformGroupWidget(int32 group, int32 offset) {
    return WidgetID(kTextTransformSizeCheckBoxWidgetID.Get() + 9 * group + offset);
}
constexpr int32 kGroupCheckBox = 0, kGroupContainer = 1, kGroupStart = 3, kGroupEnd = 5,
                kGroupFirstRadio = 6;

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
