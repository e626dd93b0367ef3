/*
 * Carries a column's width and index as one node of the tree that shows the column-width list.
 * Create wraps a new node in a NodeID, the getters hand out its values, and reading and writing
 * share Xfer. Identity rests on the index alone, not on the width.
 */
#pragma once
// The node of one row (node type prefix + 212).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"
#include "tables/ui/TableDialogIDs.h"

class TableColWidthNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kTableColWidthNodeType;
    TableColWidthNodeID() = default;
    TableColWidthNodeID(PMReal width, int32 index) : width_(width), index_(index) {}
    static NodeID Create(PMReal width, int32 index) {
        return NodeID(new TableColWidthNodeID(width, index));
    }

    PMReal GetWidth() const { return width_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    // A node of another class gives 1. Otherwise only the indices count, so two nodes for column 2
    // with widths 50 and 80 compare like equal ones.
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const TableColWidthNodeID*>(other);
        if (!o) return 1;
        return CompareIndexDescending(index_, o->index_);
    }
    NodeIDClass* Clone() const override { return new TableColWidthNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    // The cast is needed because Xfer serves both directions and so is not const; when writing,
    // the stream only takes the values from the fields.
    void Write(IPMStream* s) const override { const_cast<TableColWidthNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // The width goes first, then the index. Changing this order changes the stored form, so
        // data written before would be read wrongly.
        s->XferReal(width_);
        s->XferInt32(index_);
    }

    PMReal width_ = 0.0;
    int32 index_ = 0;
};
