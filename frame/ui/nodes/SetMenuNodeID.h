/*
 * Identifies a tool-visibility row by the tool's name alone; the list's adapter creates these
 * nodes, and the row and drop code read the name back to find the tool.
 */
#pragma once
// The node of one row (node type prefix + 207).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class SetMenuNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kSetMenuNodeType;
    SetMenuNodeID() = default;
    SetMenuNodeID(const PMString& name) : name_(name) {}
    static NodeID Create(const PMString& name) { return NodeID(new SetMenuNodeID(name)); }

    const PMString& GetName() const { return name_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const SetMenuNodeID*>(other);
        if (!o) return 1;
        // The name is the only key, so two nodes with the same name are the same row to the tree,
        // whatever their positions.
        return name_.Compare(kTrue, o->name_);
    }
    NodeIDClass* Clone() const override { return new SetMenuNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<SetMenuNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) { name_.ReadWrite(s); }

    PMString name_;
};
