// The column-width list's adapter: one row per entry of the list widget's
// lists, each row's node holding its width and column index.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/ColumnWidthListData.h"
#include "tables/ui/TableColWidthNodeID.h"

class Table_14_TreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override { return TableColWidthNodeID::Create(-1.0, -1); }
    int32 GetNumListItems() const override {
        InterfacePtr<IColumnWidthListData> widths(this, IID_ICOLUMNWIDTHLISTDATA);
        return widths ? widths->Length() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IColumnWidthListData> widths(this, IID_ICOLUMNWIDTHLISTDATA);
        InterfacePtr<IIntListData> indices(this, IID_IINTLISTDATA);
        if (!widths || !indices) return TableColWidthNodeID::Create(0.0, 0);
        return TableColWidthNodeID::Create(widths->Get(n), indices->Get(n));
    }
};

CREATE_PMINTERFACE(Table_14_TreeViewAdapter, kTable_14_TreeViewAdapterImpl);
