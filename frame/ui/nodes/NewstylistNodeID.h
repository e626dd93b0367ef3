/*
 * Identifies a tree row by an index and carries a name, a style UID and a flag with it. Create
 * builds the node and hands it to a NodeID, Clone copies all four fields, and Xfer streams them.
 * Compare uses the index alone, so nodes that differ only in name, style or flag are equal.
 */
#pragma once
// The node of one row (node type prefix + 135).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class NewstylistNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kNewstylistNodeType;
    NewstylistNodeID() = default;
    NewstylistNodeID(const PMString& name, UID style, bool16 flag, int32 index)
        : name_(name), style_(style), flag_(flag), index_(index) {}
    static NodeID Create(const PMString& name, UID style, bool16 flag, int32 index) {
        return NodeID(new NewstylistNodeID(name, style, flag, index));
    }

    const PMString& GetName() const { return name_; }
    UID GetStyle() const { return style_; }
    bool16 GetFlag() const { return flag_; }
    int32 GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const NewstylistNodeID*>(other);
        if (!o) return 1;
        // Index 7 against index 3 gives -1 and sorts first.
        return CompareIndexDescending(index_, o->index_);
    }
    NodeIDClass* Clone() const override { return new NewstylistNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<NewstylistNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // The stream order differs from the declaration order of the fields; Read and Write agree
        // because both come through here.
        name_.ReadWrite(s);
        s->XferBool(flag_);
        s->XferReference(style_);
        s->XferInt32(index_);
    }

    PMString name_;
    UID style_;
    bool16 flag_ = kFalse;
    int32 index_ = 0;
};
