#pragma once
// The plug-in's 36 tools: each tool name with its tool ID, the widget ID of the
// tool's button in the tool list (a numbering apart from the menu action IDs).

#include "host/base/IDs.h"

#include "frame/FrameIDs.h"
#include <array>
#include <optional>
#include <span>
#include <string_view>

struct FeatureMenuEntry {
    std::string_view name; // UTF-8, matched exactly, case included
    int32 toolID;
};

class FeatureMenuTable {
public:
    static constexpr int32 kEntryCount = 36;
    // The entries in the table's enumeration order, which is the default tool order.
    static std::span<const FeatureMenuEntry> Entries();
    // The tool ID of a name, compared exactly; nothing for an unknown name.
    static std::optional<int32> FindToolID(std::string_view name);
};

// Tools hidden until the user shows them: "Multitone" and "InputRuby".
inline constexpr std::array<int32, 2> DefaultHiddenFeatures = {kMultitoneToolID, kInputRubyToolID};

bool IsDefaultHiddenFeature(int32 toolID);
