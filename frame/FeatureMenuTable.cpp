/*
 * Keeps the fixed list that pairs each tool name with its ID and answers lookups on it. Entries
 * exposes the list in its default order and FindToolID scans it by name, while
 * IsDefaultHiddenFeature works from the ID and a separate short list. The names are lookup keys as
 * well as text, so correcting a spelling such as "CreatFrames" would make callers that pass the
 * present one find nothing. All of it is constant, so calls may come in any order.
 */
#include "frame/FeatureMenuTable.h"

#include "frame/FrameIDs.h"

#include <algorithm>

namespace {

// Stored sessions hold the default tool list in exactly this order.
constexpr std::array<FeatureMenuEntry, FeatureMenuTable::kEntryCount> kEntries = {{
    {"InputRuby", kInputRubyToolID},
    {"Multitone", kMultitoneToolID},
    {"Export hiden links", kExportHidenLinksToolID},
    {"Bmp Conv", kBmpConvToolID},
    {"CharPattern", kCharPatternToolID},
    {"Pie", kPieToolID},
    {"Backgly Tools", kBackglyToolsToolID},
    {"Strokes Tools", kStrokesToolsToolID},
    {"Exportpdf", kExportpdfToolID},
    {"CreatFrames", kCreatFramesToolID},
    {"FootNotes", kFootNotesToolID},
    {"Clear Space", kClearSpaceToolID},
    {"Chinese ruby", kChineseRubyToolID},
    {"Chineseindex", kChineseindexToolID},
    {"oncefindtext", kOneFindChangeToolID},
    {"findtext", kFindChangeToolID},
    {"BindObeject", kBindObejectToolID},
    {"Graph", kGraphToolID},
    {"Export Fonts", kExportFontsToolID},
    {"fit overflow", kFitOverflowToolID},
    {"Creat TextFrames From", kCreatTextFramesFromToolID},
    {"Table", kTableToolID},
    {"copytext", kCopytextToolID},
    {"Single Page", kSinglePageToolID},
    {"Cut & Paste", kCutPasteToolID},
    {"move item", kMoveItemToolID},
    {"Text Transform", kTextTransformToolID},
    {"add resource", kAddResourceToolID},
    {"data merge", kDataMergeToolID},
    {"remove all emptytframe", kRemoveAllEmptytframeToolID},
    {"Split TextFrames", kSplitTextFramesToolID},
    {"Remove Empty Frames", kRemoveEmptyFramesToolID},
    {"Break TextFrames", kBreakTextFramesToolID},
    {"adjustitem", kAdjustitemToolID},
    {"clear override", kClearOverrideToolID},
    {"Link TextFrames", kLinkTextFramesToolID},
}};

} // namespace

// The span views the constant array itself, so it stays valid for the life of the program and
// copies nothing.
std::span<const FeatureMenuEntry> FeatureMenuTable::Entries() {
    return kEntries;
}

// "BindObeject" gives 1111, while "bindobeject" gives nothing because case counts. Were a name
// listed twice, the first entry would win.
std::optional<int32> FeatureMenuTable::FindToolID(std::string_view name) {
    auto it = std::find_if(kEntries.begin(), kEntries.end(),
                           [name](const FeatureMenuEntry& e) { return e.name == name; });
    // An empty optional keeps an unknown name apart from every number that could be a tool ID.
    if (it == kEntries.end()) return std::nullopt;
    return it->toolID;
}

// True for 1149 and 1157 only. The ID is not checked against the table, so an unknown one simply
// counts as not hidden.
bool IsDefaultHiddenFeature(int32 toolID) {
    return std::find(DefaultHiddenFeatures.begin(), DefaultHiddenFeatures.end(), toolID) !=
           DefaultHiddenFeatures.end();
}
