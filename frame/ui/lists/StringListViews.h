#pragma once
// The plug-in's simplest list views: the rows are the strings of the tree
// view's own string list.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/stylistNodeID.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"

class StringListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override;
    int32 GetNumListItems() const override;
    NodeID_rv GetNthListItem(const int32& n) const override;
};

// Writes a stylistNodeID's text into the row's text widget.
class StringListRowWidgetMgr : public CTreeViewWidgetMgr {
public:
    StringListRowWidgetMgr(RsrcID rowResource, WidgetID textWidget)
        : CTreeViewWidgetMgr(0), rowResource_(rowResource), textWidget_(textWidget) {}
    void RegisterStyles() override;
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* widgetList,
                             int32 message) const override;

private:
    RsrcID rowResource_;
    WidgetID textWidget_;
};
