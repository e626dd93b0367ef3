// The rows of a style list of the clear-overrides dialog.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"
#include "styles/clearoverrides/StyleListNodes.h"

// Holds no rows of its own: each call reads the IStyleListData on the same object.
class StyleListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override {
        PMString root("Root", PMString::kTranslateDuringCall);
        root.Translate();
        // Index -1 marks the root as no row; the click observer skips nodes with a negative index.
        return NewstylistNodeID::Create(root, kInvalidUID, kFalse, -1);
    }
    int32 GetNumListItems() const override {
        InterfacePtr<IStyleListData> data(this, IID_ISTYLELISTDATA);
        // Counts names only; MakeStyleRowNode checks all four lists and gives an empty node where
        // one is shorter.
        return data ? data->RowCount() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IStyleListData> data(this, IID_ISTYLELISTDATA);
        return MakeStyleRowNode(data.get(), n);
    }
};

CREATE_PMINTERFACE(StyleListTreeViewAdapter, kStyleListTreeViewAdapterImpl);
