// The row list's adapter: one row per shape.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/CharPatternNodeID.h"
#include "graphics/pie/ListData.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

// Builds the tree's nodes from two parallel lists: the numbers set the row count and each row's
// index, the styles add its UID.
class CharPatternListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    // Index -1 keeps the root apart from the rows, which the dialog numbers from 0.
    NodeID_rv GetRootNode() const override { return CharPatternNodeID::Create(kInvalidUID, -1); }
    int32 GetNumListItems() const override {
        InterfacePtr<IIntListData> numbers(this, IID_IINTLISTDATA);
        return numbers ? numbers->Length() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IIntListData> numbers(this, IID_IINTLISTDATA);
        InterfacePtr<IUIDListData> styles(this, IID_IUIDLISTDATA);
        if (!numbers || !styles) return CharPatternNodeID::Create(kInvalidUID, 0);
        // GetRef gives the invalid reference past the end, so a shorter style list yields a node
        // with an invalid UID.
        return CharPatternNodeID::Create(styles->GetRef(n).GetUID(), numbers->Get(n));
    }
};

CREATE_PMINTERFACE(CharPatternListTreeViewAdapter, kCharPatternListTreeViewAdapterImpl);
