/*
 * Feeds a tree view from the string list on the same object: the adapter wraps each string in a
 * node, and the row manager writes that node's text into its row.
 */
#include "frame/ui/lists/StringListViews.h"

#include "host/object/InterfacePtr.h"

NodeID_rv StringListTreeViewAdapter::GetRootNode() const {
    PMString root("Root");
    root.Translate();
    return stylistNodeID::Create(root);
}

// An object without a string list shows as an empty list.
int32 StringListTreeViewAdapter::GetNumListItems() const {
    InterfacePtr<IStringListData> list(this, IID_ISTRINGLISTDATA);
    return list ? list->GetStringList().Length() : 0;
}

NodeID_rv StringListTreeViewAdapter::GetNthListItem(const int32& n) const {
    InterfacePtr<IStringListData> list(this, IID_ISTRINGLISTDATA);
    // A bad index gives a node with empty text. The test for n < 0 has to precede the cast below,
    // which would turn -1 into a huge index.
    if (!list || n < 0 || n >= list->GetStringList().Length()) return stylistNodeID::Create({});
    return stylistNodeID::Create(list->GetStringList()[static_cast<size_t>(n)]);
}

void StringListRowWidgetMgr::RegisterStyles() {
    RegisterStyleWidget(2, rowResource_, kQuorvanePluginID.Get());
}

bool16 StringListRowWidgetMgr::ApplyDataToWidget(const NodeID& node, IPanelControlData* widgetList,
                                                 int32) const {
    const auto* item = NodeCast<stylistNodeID>(node);
    // A foreign node or missing row is skipped but still reported as kTrue.
    if (!item || !widgetList) return kTrue;
    InterfacePtr<ITextControlData> text(widgetList->FindWidget(textWidget_, 9999),
                                        IID_ITEXTCONTROLDATA);
    if (text) text->SetString(item->GetText(), kTrue, kTrue, kTrue);
    return kTrue;
}
