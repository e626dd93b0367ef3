// The tool list as rows of two tools: row n shows element n of the four
// lists the hub dialog keeps on the tree view.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/QRVNNodeID.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

class QRVNListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override {
        return QRVNNodeID::Create(-1, -1, PMString(), PMString());
    }
    int32 GetNumListItems() const override {
        InterfacePtr<IIntListData> leftIDs(this, IID_IINTLISTDATA);
        return leftIDs ? leftIDs->Length() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override;
    ~QRVNListTreeViewAdapter() override = default;
};

NodeID_rv QRVNListTreeViewAdapter::GetNthListItem(const int32& n) const {
    InterfacePtr<IIntListData> leftIDs(this, IID_IINTLISTDATA);
    InterfacePtr<IStringListData> leftNames(this, IID_ISTRINGLISTDATA);
    InterfacePtr<IIntListData> rightIDs(this, IID_IRIGHTTOOLIDLIST);
    InterfacePtr<IStringListData> rightNames(this, IID_IRIGHTTOOLNAMES);
    // Rows only come from complete lists; a tree without them shows none.
    if (!leftIDs || !leftNames || !rightIDs || !rightNames)
        return QRVNNodeID::Create(-1, -1, PMString(), PMString());
    const auto name = [n](const IStringListData* list) {
        const K2Vector<PMString>& names = list->GetStringList();
        return n >= 0 && n < names.Length() ? names[static_cast<size_t>(n)] : PMString();
    };
    return QRVNNodeID::Create(leftIDs->Get(n), rightIDs->Get(n), name(leftNames), name(rightNames));
}

CREATE_PMINTERFACE(QRVNListTreeViewAdapter, kQRVNListTreeViewAdapterImpl);
