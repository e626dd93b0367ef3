#include "frame/FeatureMenuTable.h"

#include <algorithm>

namespace {

constexpr int32 Tool(uint32 n) {
    return static_cast<int32>(kQuorvanePrefix + n);
}

// Stored sessions hold the default tool list in exactly this order.
constexpr std::array<FeatureMenuEntry, FeatureMenuTable::kEntryCount> kEntries = {{
    {"InputRuby", Tool(1157)},
    {"Multitone", Tool(1149)},
    {"Export hiden links", Tool(942)},
    {"Bmp Conv", Tool(979)},
    {"CharPattern", Tool(792)},
    {"Pie", Tool(770)},
    {"Backgly Tools", Tool(648)},
    {"Strokes Tools", Tool(614)},
    {"Exportpdf", Tool(613)},
    {"CreatFrames", Tool(919)},
    {"FootNotes", Tool(313)},
    {"Clear Space", Tool(2)},
    {"Chinese ruby", Tool(292)},
    {"Chineseindex", Tool(232)},
    {"oncefindtext", Tool(210)},
    {"findtext", Tool(185)},
    {"BindObeject", Tool(1111)},
    {"Graph", Tool(803)},
    {"Export Fonts", Tool(11)},
    {"fit overflow", Tool(12)},
    {"Creat TextFrames From", Tool(10)},
    {"Table", Tool(366)},
    {"copytext", Tool(120)},
    {"Single Page", Tool(7)},
    {"Cut & Paste", Tool(8)},
    {"move item", Tool(16)},
    {"Text Transform", Tool(1017)},
    {"add resource", Tool(110)},
    {"data merge", Tool(86)},
    {"remove all emptytframe", Tool(13)},
    {"Split TextFrames", Tool(5)},
    {"Remove Empty Frames", Tool(9)},
    {"Break TextFrames", Tool(6)},
    {"adjustitem", Tool(121)},
    {"clear override", Tool(19)},
    {"Link TextFrames", Tool(4)},
}};

} // namespace

std::span<const FeatureMenuEntry> FeatureMenuTable::Entries() {
    return kEntries;
}

std::optional<int32> FeatureMenuTable::FindToolID(std::string_view name) {
    auto it = std::find_if(kEntries.begin(), kEntries.end(),
                           [name](const FeatureMenuEntry& e) { return e.name == name; });
    if (it == kEntries.end()) return std::nullopt;
    return it->toolID;
}

bool IsDefaultHiddenFeature(int32 toolID) {
    return std::find(DefaultHiddenFeatures.begin(), DefaultHiddenFeatures.end(), toolID) !=
           DefaultHiddenFeatures.end();
}
