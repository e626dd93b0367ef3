/*
 * Identifies a tree row by an item UID and an index, and lets the row be compared, cloned and
 * streamed.
 */
#pragma once
// The node of one row (node type prefix + 196).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class BindObjectNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kBindObjectNodeType;
    BindObjectNodeID() = default;
    BindObjectNodeID(UID item, int32 index) : item_(item), index_(index) {}
    static NodeID Create(UID item, int32 index) {
        return NodeID(new BindObjectNodeID(item, index));
    }

    UID GetItem() const { return item_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const BindObjectNodeID*>(other);
        // Anything that is not a BindObjectNodeID, null included, gives 1.
        if (!o) return 1;
        // The UID plays no part here: index 5 against index 2 gives -1, so 5 sorts first, and
        // equal indices count as the same node.
        return CompareIndexDescending(index_, o->index_);
    }
    NodeIDClass* Clone() const override { return new BindObjectNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<BindObjectNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // Index first, then UID; data already written is readable only while this order stays.
        s->XferInt32(index_);
        s->XferReference(item_);
    }

    UID item_;
    int32 index_ = 0;
};
