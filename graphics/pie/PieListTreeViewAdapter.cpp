// The entry tree's adapter. The host's list shows only the root's children,
// so the header row (index -1) is listed first, then one row per entry.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/PieNodeID.h"
#include "graphics/pie/PieEntryList.h"
#include "plugin/ImplementationList.h"

class PieListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override { return PieNodeID::Create(0, kInvalidUID, -1); }
    int32 GetNumListItems() const override {
        PieEntryLists lists(this);
        return lists.values ? lists.values->Length() + 1 : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        if (n == 0) return GetRootNode();
        const int32 k = n - 1;
        PieEntryLists lists(this);
        if (!lists.IsComplete()) return PieNodeID::Create(0, kInvalidUID, k);
        return PieNodeID::Create(lists.values->Get(k), lists.styles->GetRef(k).GetUID(),
                                 lists.positions->Get(k));
    }
};

CREATE_PMINTERFACE(PieListTreeViewAdapter, kPieListTreeViewAdapterImpl);
