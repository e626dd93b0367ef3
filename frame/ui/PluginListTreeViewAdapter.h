#pragma once
// The base of every list adapter of the plug-in: each of its lists shows all
// of its items, so the hook the host asks before each child answers true.

#include "host/ui/TreeView.h"

class PluginListTreeViewAdapter : public ListTreeViewAdapter {
public:
    bool16 ShouldAddNthChild(const NodeID&, const int32&) const override { return kTrue; }
};
