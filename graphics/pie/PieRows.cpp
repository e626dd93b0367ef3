/*
 * Leads from any widget inside an entry row to the row, and from the row to its node.
 */
#include "graphics/pie/PieRows.h"

InterfacePtr<IPMUnknown> QueryPieRow(const IPMUnknown* widget) {
    if (!widget) return {};
    if (InterfacePtr<ITreeNodeIDData> own(widget, IID_ITREENODEIDDATA); own)
        return InterfacePtr<IPMUnknown>(own.forget());
    InterfacePtr<IWidgetParent> parent(widget, IID_IWIDGETPARENT);
    return InterfacePtr<IPMUnknown>(parent ? parent->QueryParentFor(IID_ITREENODEIDDATA) : nullptr);
}

// Fills `holder` and returns a pointer reached through it, so the caller must keep `holder` while
// using the node. A node of another type gives null.
const PieNodeID* PieNodeOfRow(const IPMUnknown* row, NodeID& holder) {
    InterfacePtr<ITreeNodeIDData> data(row, IID_ITREENODEIDDATA);
    if (!data) return nullptr;
    holder = data->Get();
    return NodeCast<PieNodeID>(holder);
}
