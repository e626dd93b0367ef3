// The reading list's rows: each shows one reading in its text widget.

#include "chinese/PolyphonicRuby.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/MultitoneNode.h"
#include "host/ui/TreeView.h"
#include "plugin/ImplementationList.h"

class MultitoneListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    MultitoneListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override {
        RegisterStyleWidget(2, kMultitoneRowResource, kQuorvanePluginID.Get());
    }
    // A node of another type or a null row leaves the text widget as it is and still returns
    // kTrue. The row gets nothing but its text here; the reading's index stays in the node, where
    // the row's own observer can reach the node again through ITreeNodeIDData.
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* reading = NodeCast<MultitoneNode>(node);
        if (reading && row) SetWidgetText(row, kMultitoneRowTextWidgetID, reading->GetReading());
        return kTrue;
    }
};

CREATE_PMINTERFACE(MultitoneListTVWidgetMgr, kMultitoneListTVWidgetMgrImpl);
