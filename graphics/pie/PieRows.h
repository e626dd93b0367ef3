#pragma once
// What the rows of the pie panel's entry tree share: the row a widget sits
// in, the node it shows and the tree's lists.

#include "frame/ui/nodes/PieNodeID.h"
#include "graphics/pie/PieEntryList.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"

// The row widget itself, or the row that holds the widget; null outside a row.
InterfacePtr<IPMUnknown> QueryPieRow(const IPMUnknown* widget);
// The node the row shows; null without one.
const PieNodeID* PieNodeOfRow(const IPMUnknown* row, NodeID& holder);
