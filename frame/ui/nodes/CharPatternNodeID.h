/*
 * Identifies a tree row by a style UID and an index; the index alone decides order and equality,
 * while the UID is carried along for whoever reads the node.
 */
#pragma once
// The node of one row (node type prefix + 152).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class CharPatternNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kCharPatternNodeType;
    CharPatternNodeID() = default;
    CharPatternNodeID(UID style, int32 index) : style_(style), index_(index) {}
    static NodeID Create(UID style, int32 index) {
        return NodeID(new CharPatternNodeID(style, index));
    }

    UID GetStyle() const { return style_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const CharPatternNodeID*>(other);
        if (!o) return 1;
        // Index 1 against index 4 gives 1, so this node sorts after the other; two styles with the
        // same index compare equal.
        return CompareIndexDescending(index_, o->index_);
    }
    NodeIDClass* Clone() const override { return new CharPatternNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    // Xfer is non-const because reading fills the fields, so the const Write has to cast to share
    // it.
    void Write(IPMStream* s) const override { const_cast<CharPatternNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        s->XferInt32(index_);
        s->XferReference(style_);
    }

    UID style_;
    int32 index_ = 0;
};
