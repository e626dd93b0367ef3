// The entry tree's rows: the header row shows "ID" and "Val" and only its add
// button works; an entry row shows its number from 1.

#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/PieNodeID.h"
#include "graphics/GraphicsIDs.h"
#include "plugin/ImplementationList.h"

#include <string>

namespace {

// The add button is left out because it has to work in the header row as well.
constexpr WidgetID kEntryOnly[] = {kPieRowValueWidgetID,  kPieRowStyleLabelWidgetID,
                                   kPieRowDeleteWidgetID, kPieRowValueLabelWidgetID,
                                   kPieRowNumberWidgetID, kPieRowStyleWidgetID};

PMString Plain(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

} // namespace

// Fills a row from its node alone: the index decides the number text and which widgets are
// enabled. Values and styles are not set here; the observers of the box and the drop-down take
// care of those.
class PieListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    PieListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override { RegisterStyleWidget(2, 8600, kQuorvanePluginID.Get()); }
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* pie = NodeCast<PieNodeID>(node);
        if (!pie || !row) return kTrue;
        const bool header = pie->GetIndex() < 0;
        // Indexes count from 0 and the display from 1, so index 0 shows "1" and the header's -1
        // shows "ID".
        SetWidgetText(row, kPieRowNumberWidgetID,
                      Plain(header ? "ID" : std::to_string(pie->GetIndex() + 1)));
        for (WidgetID id : kEntryOnly) {
            // Both cases set the state explicitly, so the result does not depend on what the row
            // widget showed before.
            if (header)
                DisableWidget(row, id);
            else
                EnableWidget(row, id);
        }
        return kTrue;
    }
};

CREATE_PMINTERFACE(PieListTVWidgetMgr, kPieListTVWidgetMgrImpl);
