// The column-width list's rows: each shows its column's number and width.

#include "frame/ui/WidgetUtils.h"
#include "host/ui/TreeView.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/ColumnWidthListIDs.h"
#include "tables/ui/TableColWidthNodeID.h"

#include <string>

class Table_14_ListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    Table_14_ListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override {
        // The only style registered here, so the rows share one resource.
        RegisterStyleWidget(2, kColumnWidthRowResource, kQuorvanePluginID.Get());
    }
    // Fills one row from its node. A node of another type or a missing row is skipped, yet still
    // answered with kTrue, so such a case is not reported as a failure.
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* column = NodeCast<TableColWidthNodeID>(node);
        if (!column || !row) return kTrue;
        // The index counts from 0 and the label from 1: index 0 reads 第1列.
        SetWidgetText(row, kColumnWidthRowLabelWidgetID,
                      PMString("第" + std::to_string(column->GetIndex() + 1) + "列",
                               PMString::kDontTranslateDuringCall));
        // Without notification: showing a width is no edit of it.
        SetWidgetValue(row, kColumnWidthBoxWidgetID, column->GetWidth(), kFalse);
        return kTrue;
    }
};

CREATE_PMINTERFACE(Table_14_ListTVWidgetMgr, kTable_14_ListTVWidgetMgrImpl);
