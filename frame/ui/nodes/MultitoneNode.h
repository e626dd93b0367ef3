/*
 * Identifies a tree row by a reading string and an index, and wraps the pair in a NodeID through
 * Create.
 */
#pragma once
// The node of one row (node type prefix + 216).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class MultitoneNode : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kMultitoneNodeType;
    MultitoneNode() = default;
    MultitoneNode(const PMString& reading, int32 index) : reading_(reading), index_(index) {}
    static NodeID Create(const PMString& reading, int32 index) {
        return NodeID(new MultitoneNode(reading, index));
    }

    const PMString& GetReading() const { return reading_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const MultitoneNode*>(other);
        // The cast also fails for null, so a null or foreign node gives 1 and its index is not
        // touched.
        if (!o) return 1;
        // The reading is not compared: the same index with two different readings gives 0.
        return CompareIndexDescending(index_, o->index_);
    }
    NodeIDClass* Clone() const override { return new MultitoneNode(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<MultitoneNode*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // The string goes before the index; swapping the two would make streams written earlier
        // unreadable.
        reading_.ReadWrite(s);
        s->XferInt32(index_);
    }

    PMString reading_;
    int32 index_ = 0;
};
