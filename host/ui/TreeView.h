#pragma once
// Tree views in list form. An adapter answers the root, the children and
// their count; a widget manager makes a row widget for a node and writes the
// node's data into it; node IDs are small objects that the host clones,
// compares, streams and destroys. The tree view's manager builds the rows, its
// controller keeps the selection in the order the user made it.

#include <cstddef> // K2Vector.h needs size_t

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"
#include "host/ui/UIIDs.h"

#include <memory>
#include <vector>

class IPanelControlData;
class IControlView;

using NodeType = uint32;
// The host's generic integer nodes (what ListTreeViewAdapter makes itself).
constexpr NodeType kIntNodeIDType = qhost::ids::U + 1;

class NodeIDClass {
public:
    virtual ~NodeIDClass() = default;
    virtual NodeType GetNodeType() const = 0;
    // Negative, zero or positive, against a node of the same list.
    virtual int32 Compare(const NodeIDClass* other) const = 0;
    virtual NodeIDClass* Clone() const = 0;
    virtual void Read(IPMStream* stream) = 0;
    virtual void Write(IPMStream* stream) const = 0;
    virtual PMString GetDescription() const {
        return PMString("Override NodeID::GetDescription() to provide useful information here",
                        PMString::kDontTranslateDuringCall);
    }
};

// A value holding one node (or none); copies clone it.
class NodeID {
public:
    NodeID() = default;
    NodeID(NodeIDClass* adopted) : node_(adopted) {} // NOLINT: the host's Create idiom
    NodeID(const NodeID& o) : node_(o.node_ ? o.node_->Clone() : nullptr) {}
    NodeID(NodeID&&) noexcept = default;
    NodeID& operator=(const NodeID& o) {
        if (this != &o) node_.reset(o.node_ ? o.node_->Clone() : nullptr);
        return *this;
    }
    NodeID& operator=(NodeID&&) noexcept = default;

    bool IsValid() const { return node_ != nullptr; }
    const NodeIDClass* Get() const { return node_.get(); }
    NodeType GetNodeType() const { return node_ ? node_->GetNodeType() : 0; }
    // Equal: both empty, or same type and Compare gives 0.
    bool operator==(const NodeID& o) const;

private:
    std::unique_ptr<NodeIDClass> node_;
};
using NodeID_rv = NodeID;
using NodeIDList = K2Vector<NodeID>;

// The node's own class, or null when the node is of another class.
template <class T> const T* NodeCast(const NodeID& node) {
    return dynamic_cast<const T*>(node.Get());
}

class IntNodeID : public NodeIDClass {
public:
    explicit IntNodeID(int32 v = 0) : value_(v) {}
    static NodeID Create(int32 v) { return NodeID(new IntNodeID(v)); }
    int32 Get() const { return value_; }
    NodeType GetNodeType() const override { return kIntNodeIDType; }
    int32 Compare(const NodeIDClass* other) const override;
    NodeIDClass* Clone() const override { return new IntNodeID(value_); }
    void Read(IPMStream* s) override { s->XferInt32(value_); }
    void Write(IPMStream* s) const override {
        int32 v = value_;
        s->XferInt32(v);
    }

private:
    int32 value_;
};

class ITreeViewHierarchyAdapter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITREEVIEWHIERARCHYADAPTER;
    virtual NodeID_rv GetRootNode() const = 0;
    virtual NodeID_rv GetParentNode(const NodeID& node) const = 0;
    virtual int32 GetNumChildren(const NodeID& node) const = 0;
    // Whether the nth child is shown (asked between GetNumChildren and GetNthChild).
    virtual bool16 ShouldAddNthChild(const NodeID& node, const int32& nth) const = 0;
    virtual NodeID_rv GetNthChild(const NodeID& node, const int32& nth) const = 0;
    // -1 when the child is not one of the node's children.
    virtual int32 GetChildIndex(const NodeID& parent, const NodeID& child) const = 0;
    virtual NodeID_rv GetGenericNodeID() const = 0;
};

// A flat list: the root's children are the list items, integer nodes 0..n-1
// unless a subclass makes its own. Which children are shown is the subclass's.
class ListTreeViewAdapter : public ITreeViewHierarchyAdapter {
public:
    virtual int32 GetNumListItems() const = 0;
    virtual NodeID_rv GetNthListItem(const int32& n) const { return IntNodeID::Create(n); }

    NodeID_rv GetRootNode() const override { return IntNodeID::Create(-1); }
    NodeID_rv GetParentNode(const NodeID& node) const override;
    int32 GetNumChildren(const NodeID& node) const override;
    NodeID_rv GetNthChild(const NodeID& node, const int32& nth) const override;
    int32 GetChildIndex(const NodeID& parent, const NodeID& child) const override;
    NodeID_rv GetGenericNodeID() const override { return IntNodeID::Create(0); }
};

class ITreeViewWidgetMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITREEVIEWWIDGETMGR;
    virtual void RegisterStyles() = 0;
    // The row widget for the node, made from the registered style's resource
    // (with a reference), or null.
    virtual IControlView* CreateWidgetForNode(const NodeID& node) const = 0;
    virtual bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* widgetList,
                                     int32 message) const = 0;
};

class CTreeViewWidgetMgr : public ITreeViewWidgetMgr {
public:
    explicit CTreeViewWidgetMgr(int32 options = 0) : options_(options) {}
    // Rows of `style` are built from the view resource `rowResource` of the plug-in.
    void RegisterStyleWidget(int32 style, uint32 rowResource, uint32 pluginID);
    // The style of a node's row; the first registered style unless overridden.
    virtual int32 GetWidgetTypeForNode(const NodeID& node) const;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    // Sets the text of the row's widget `nameWidget` (all flags on).
    void SetNodeName(IPanelControlData* widgetList, const WidgetID& nameWidget,
                     const PMString& name) const;
    int32 GetOptions() const { return options_; }

protected:
    struct Style {
        int32 style;
        uint32 resource;
        uint32 plugin;
    };
    const std::vector<Style>& Styles() const;

private:
    int32 options_;
    mutable std::vector<Style> styles_;
    mutable bool registered_ = false;
};

// On the tree view: builds the rows from the adapter.
class ITreeViewMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITREEVIEWMGR;
    // Rebuilds every row from the root; the selection keeps the nodes that remain.
    virtual void ChangeRoot(bool16 ensureRootVisible = kFalse) = 0;
    // Marks the rows to be drawn again: they are rebuilt from the adapter the
    // next time anyone looks at them.
    virtual void Refresh(bool16 rebuild = kTrue) = 0;
    virtual int32 GetRowCount() const = 0;
    // The row widget showing the node, or null (no reference added).
    virtual IControlView* GetRowWidget(int32 row) const = 0;
    virtual IControlView* FindRowForNode(const NodeID& node) const = 0;
    virtual int32 GetRefreshCount() const = 0;
    // Set while the tree's window is open: opening rebuilds the rows, and rows
    // made while open have their observers attached.
    virtual void SetAttached(bool16 attached) = 0;
    virtual bool16 IsAttached() const = 0;
};

class ITreeViewController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITREEVIEWCONTROLLER;
    // Adds the node to the selection (replacing it unless `extend`); notifies
    // kListSelectionChangedMessage [ITreeViewController] when `notify`.
    virtual void Select(const NodeID& node, bool16 notify = kTrue, bool16 extend = kFalse) = 0;
    virtual void Deselect(const NodeID& node, bool16 notify = kTrue) = 0;
    virtual void DeselectAll(bool16 notify = kTrue, bool16 invalidate = kTrue) = 0;
    virtual bool16 IsSelected(const NodeID& node) const = 0;
    // The selection in the order the nodes were selected.
    virtual void GetSelectedItems(NodeIDList& out) const = 0;
    // Drops selected nodes that the adapter no longer lists.
    virtual void Prune() = 0;
};

// The node a row widget shows.
class ITreeNodeIDData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITREENODEIDDATA;
    virtual void Set(const NodeID& node) = 0;
    virtual const NodeID& Get() const = 0;
};
