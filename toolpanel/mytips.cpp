// The tool buttons' tooltips: what the tool does and how to see its help
// video. The tool list gives its buttons the tool IDs, so one provider on
// every button shows the tip of whatever tool a row holds.

#include "host/object/InterfacePtr.h"
#include "host/ui/Tips.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct TipEntry {
    uint32 n;
    const char* what;
};

constexpr const char* kVideoHint =
    " (Hold down the Alt key and click the button to view the help video.)";

constexpr std::array<TipEntry, 29> kTips = {{
    {2, "Clear leading/trailing whitespace of paragraph"},
    {4, "Connect selected text frames"},
    {5, "Split story by text frames"},
    {6, "Break story from selected text frames"},
    {7, "Single page view"},
    {8, "Batch insert anchor objects"},
    {9, "Delete empty text frames in flow story"},
    {10, "Create flow text frames"},
    {11, "Export fonts"},
    {12, "Batch adjust flow text"},
    {13, "Delete text frames by word count"},
    {16, "Move page objects"},
    {19, "Clear style override"},
    {86, "Add tag to object"},
    {110, "Process object by tag"},
    {120, "Separate text by paragraph"},
    {121, "Transform selected object"},
    {185, "Batch find and replace"},
    {210, "Batch find and replace (first only)"},
    {232, "Chinese index"},
    {292, "Chinese ruby plugin"},
    {313, "Footnote conversion tool"},
    {366, "Table toolbox"},
    {613, "Export PDF"},
    {614, "Chinese stroke tool"},
    {648, "Background/foreground glyph tool"},
    {731, "Word cloud tool"},
    {770, "Pie tool"},
    {792, "Char Pattern tool"},
}};

constexpr uint32 kDonateTool = 365;
constexpr const char* kDonateTip =
    "Donate (Hold down the Alt key and click the button to visit the maker's social media page.)";

std::string TipOf(WidgetID id) {
    const uint32 n = id.Get() - kQuorvanePrefix;
    if (n == kDonateTool) return kDonateTip;
    auto it = std::find_if(kTips.begin(), kTips.end(), [n](const TipEntry& e) { return e.n == n; });
    return it == kTips.end() ? std::string() : std::string(it->what) + kVideoHint;
}

} // namespace

class mytips : public AbstractTip {
public:
    PMString GetTipText(const PMPoint&) override {
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (!view) return PMString("", PMString::kDontTranslateDuringCall);
        return PMString(TipOf(view->GetWidgetID()), PMString::kDontTranslateDuringCall);
    }
    void TipHidden() override {}
    ~mytips() override = default;
};

CREATE_PMINTERFACE(mytips, kMytipsImpl);
