// The tool-visibility list: one row per name of the list's string list.

#include "frame/FrameIDs.h"
#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/SetMenuNodeID.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

class SetMenuTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    // The root is a SetMenuNodeID like the rows, with a fixed name in place of a tool's.
    NodeID_rv GetRootNode() const override { return SetMenuNodeID::Create("ROOT"); }
    int32 GetNumListItems() const override {
        InterfacePtr<IStringListData> list(this, IID_ISTRINGLISTDATA);
        // A missing string list counts as an empty one, so the tree gets no rows.
        return list ? list->GetStringList().Length() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IStringListData> list(this, IID_ISTRINGLISTDATA);
        // An index out of range still yields a node, with an empty name: with three names, 0 to 2
        // give tools and 3 gives the empty one.
        if (!list || n < 0 || n >= list->GetStringList().Length())
            return SetMenuNodeID::Create(PMString());
        return SetMenuNodeID::Create(list->GetStringList()[static_cast<size_t>(n)]);
    }
};

CREATE_PMINTERFACE(SetMenuTreeViewAdapter, kSetMenuTreeViewAdapterImpl);
