// The tool buttons' tooltips: what the tool does and how to see its help
// video. The tool list gives its buttons the tool IDs, so one provider on
// every button shows the tip of whatever tool a row holds.

#include "frame/FrameIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Tips.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// One tool and the first part of its tip; the hint about the video is added in TipOf, so it does
// not belong in the text here.
struct TipEntry {
    int32 tool;
    const char* what;
};

constexpr const char* kVideoHint =
    " (Hold down the Alt key and click the button to view the help video.)";

// The size must be raised with each new entry. Too small a number does not compile, while too
// large a one compiles and fills the rest with tool 0 and a null text, which TipOf could not turn
// into a string.
constexpr std::array<TipEntry, 29> kTips = {{
    {kClearSpaceToolID, "Clear leading/trailing whitespace of paragraph"},
    {kLinkTextFramesToolID, "Connect selected text frames"},
    {kSplitTextFramesToolID, "Split story by text frames"},
    {kBreakTextFramesToolID, "Break story from selected text frames"},
    {kSinglePageToolID, "Single page view"},
    {kCutPasteToolID, "Batch insert anchor objects"},
    {kRemoveEmptyFramesToolID, "Delete empty text frames in flow story"},
    {kCreatTextFramesFromToolID, "Create flow text frames"},
    {kExportFontsToolID, "Export fonts"},
    {kFitOverflowToolID, "Batch adjust flow text"},
    {kRemoveAllEmptytframeToolID, "Delete text frames by word count"},
    {kMoveItemToolID, "Move page objects"},
    {kClearOverrideToolID, "Clear style override"},
    {kDataMergeToolID, "Add tag to object"},
    {kAddResourceToolID, "Process object by tag"},
    {kCopytextToolID, "Separate text by paragraph"},
    {kAdjustitemToolID, "Transform selected object"},
    {kFindChangeToolID, "Batch find and replace"},
    {kOneFindChangeToolID, "Batch find and replace (first only)"},
    {kChineseindexToolID, "Chinese index"},
    {kChineseRubyToolID, "Chinese ruby plugin"},
    {kFootNotesToolID, "Footnote conversion tool"},
    {kTableToolID, "Table toolbox"},
    {kExportpdfToolID, "Export PDF"},
    {kStrokesToolsToolID, "Chinese stroke tool"},
    {kBackglyToolsToolID, "Background/foreground glyph tool"},
    {kWordCloudToolID, "Word cloud tool"},
    {kPieToolID, "Pie tool"},
    {kCharPatternToolID, "Char Pattern tool"},
}};

// A complete tip of its own, because Alt on this button opens a page instead of a help video.
constexpr const char* kDonateTip =
    "Donate (Hold down the Alt key and click the button to visit the maker's social media page.)";

// The donate button is tested first, as it has no table entry. For kPieToolID the result is "Pie
// tool" followed by the hint, whose leading space separates the two. An ID without an entry, such
// as kPlaceholderToolID, gives an empty text.
std::string TipOf(WidgetID id) {
    const int32 tool = static_cast<int32>(id.Get());
    if (tool == kDonateToolID) return kDonateTip;
    auto it = std::find_if(kTips.begin(), kTips.end(),
                           [tool](const TipEntry& e) { return e.tool == tool; });
    return it == kTips.end() ? std::string() : std::string(it->what) + kVideoHint;
}

} // namespace

class mytips : public AbstractTip {
public:
    // The widget ID is read at each request and not stored, so the tip stays right when the list
    // gives the button another tool. The pointer position does not matter.
    PMString GetTipText(const PMPoint&) override {
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (!view) return PMString("", PMString::kDontTranslateDuringCall);
        return PMString(TipOf(view->GetWidgetID()), PMString::kDontTranslateDuringCall);
    }
    void TipHidden() override {}
    ~mytips() override = default;
};

CREATE_PMINTERFACE(mytips, kMytipsImpl);
