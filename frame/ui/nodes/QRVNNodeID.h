/*
 * Identifies a tree row by two tool IDs and two labels, with no index. Compare takes all four as
 * keys, so two nodes are equal only when each key ties. Read and Write share one transfer routine,
 * whose order is not that of the keys.
 */
#pragma once
// The node of one row (node type prefix + 169).

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/NodeIDSupport.h"

class QRVNNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kQRVNNodeType;
    QRVNNodeID() = default;
    QRVNNodeID(int32 firstToolID, int32 secondToolID, const PMString& firstLabel,
               const PMString& secondLabel)
        : firstToolID_(firstToolID), secondToolID_(secondToolID), firstLabel_(firstLabel),
          secondLabel_(secondLabel) {}
    static NodeID Create(int32 firstToolID, int32 secondToolID, const PMString& firstLabel,
                         const PMString& secondLabel) {
        return NodeID(new QRVNNodeID(firstToolID, secondToolID, firstLabel, secondLabel));
    }

    int32 GetFirstToolID() const { return firstToolID_; }
    int32 GetSecondToolID() const { return secondToolID_; }
    const PMString& GetFirstLabel() const { return firstLabel_; }
    const PMString& GetSecondLabel() const { return secondLabel_; }

    NodeType GetNodeType() const override { return kNodeType; }
    int32 Compare(const NodeIDClass* other) const override {
        const auto* o = dynamic_cast<const QRVNNodeID*>(other);
        // A null node or one of another class gives 1 before any key is read.
        if (!o) return 1;
        // A later key counts only when the earlier ones tie: IDs (3, 9) against (3, 12) tie on the
        // first and give -1 on the second, so the labels are not looked at. Unlike the index-keyed
        // nodes, the IDs sort ascending.
        if (int32 c = CompareAscending(firstToolID_, o->firstToolID_); c != 0) return c;
        if (int32 c = CompareAscending(secondToolID_, o->secondToolID_); c != 0) return c;
        if (int32 c = firstLabel_.Compare(kTrue, o->firstLabel_); c != 0) return c;
        return secondLabel_.Compare(kTrue, o->secondLabel_);
    }
    NodeIDClass* Clone() const override { return new QRVNNodeID(*this); }
    void Read(IPMStream* s) override { Xfer(s); }
    void Write(IPMStream* s) const override { const_cast<QRVNNodeID*>(this)->Xfer(s); }

private:
    // One order for reading and writing.
    void Xfer(IPMStream* s) {
        // Each ID is followed by its label; keep this sequence, as stored data depends on it.
        s->XferInt32(firstToolID_);
        firstLabel_.ReadWrite(s);
        s->XferInt32(secondToolID_);
        secondLabel_.ReadWrite(s);
    }

    int32 firstToolID_ = 0;
    int32 secondToolID_ = 0;
    PMString firstLabel_;
    PMString secondLabel_;
};
