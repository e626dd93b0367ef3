/*
 * Identifies a tree row by an index and carries a real value and an item UID along with it.
 */
#pragma once
// The node of one row (node type prefix + 146).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class PieNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kPieNodeType;
    PieNodeID() = default;
    PieNodeID(PMReal value, UID item, int32 index) : value_(value), item_(item), index_(index) {}
    static NodeID Create(PMReal value, UID item, int32 index) {
        return NodeID(new PieNodeID(value, item, index));
    }

    PMReal GetValue() const { return value_; }
    UID GetItem() const { return item_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const PieNodeID*>(other);
        if (!o) return 1;
        // Neither the value nor the item is compared, so a changed value leaves the node's place
        // and equality as they were; index 2 against index 0 gives -1.
        return CompareIndexDescending(index_, o->index_);
    }
    // The copy constructor takes over all three fields, so a field added later is cloned without a
    // change here.
    NodeIDClass* Clone() const override { return new PieNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<PieNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // A new field needs its own line here, or it returns from a stream with its default.
        s->XferReal(value_);
        s->XferInt32(index_);
        s->XferReference(item_);
    }

    PMReal value_ = 0.0;
    UID item_;
    int32 index_ = 0;
};
