/*
 * Identifies a tree row by its text alone, which serves as the sort key, the equality test and the
 * streamed data.
 */
#pragma once
// The node of one row (node type prefix + 6).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class stylistNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kStylistNodeType;
    stylistNodeID() = default;
    stylistNodeID(const PMString& text) : text_(text) {}
    static NodeID Create(const PMString& text) { return NodeID(new stylistNodeID(text)); }

    const PMString& GetText() const { return text_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const stylistNodeID*>(other);
        // Null or a node of another class gives 1 without comparing text.
        if (!o) return 1;
        // Rows with equal text cannot be told apart, since there is no index to separate them.
        return text_.Compare(kTrue, o->text_);
    }
    NodeIDClass* Clone() const override { return new stylistNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<stylistNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) { text_.ReadWrite(s); }

    PMString text_;
};
