// Tree views in list form: rows built from the adapter through the widget
// manager, and the selection in the order the user made it.

#include "host/ui/TreeView.h"

#include "host/command/ISubject.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/ui/Dialogs.h"
#include "host/ui/Widgets.h"

#include <algorithm>

// Two empty IDs are equal, and an empty one never equals a filled one. The type is tested first,
// so Compare is only asked about a node of the same type.
bool NodeID::operator==(const NodeID& o) const {
    if (!node_ || !o.node_) return !node_ && !o.node_;
    return node_->GetNodeType() == o.node_->GetNodeType() && node_->Compare(o.node_.get()) == 0;
}

// Null or a node of another class gives 1, so it never counts as equal. The values are compared
// rather than subtracted, because a difference such as -2147483648 - 1 would overflow int32.
int32 IntNodeID::Compare(const NodeIDClass* other) const {
    const auto* o = dynamic_cast<const IntNodeID*>(other);
    if (!o) return 1;
    return value_ < o->value_ ? -1 : value_ > o->value_ ? 1 : 0;
}

// Any node but the root gets the root as its parent, without a check that the list holds it; the
// root gets an empty ID.
NodeID_rv ListTreeViewAdapter::GetParentNode(const NodeID& node) const {
    const NodeID root = GetRootNode();
    return node == root ? NodeID() : root;
}

// Items are leaves, so only the root has children; a negative item count from a subclass is taken
// as 0.
int32 ListTreeViewAdapter::GetNumChildren(const NodeID& node) const {
    return node == GetRootNode() ? std::max(GetNumListItems(), 0) : 0;
}

NodeID_rv ListTreeViewAdapter::GetNthChild(const NodeID& node, const int32& nth) const {
    if (!(node == GetRootNode()) || nth < 0 || nth >= GetNumListItems()) return {};
    return GetNthListItem(nth);
}

// Searches item by item with node equality. The index counts every list item, also those that
// ShouldAddNthChild hides, so it is not a row number.
int32 ListTreeViewAdapter::GetChildIndex(const NodeID& parent, const NodeID& child) const {
    if (!(parent == GetRootNode())) return -1;
    const int32 n = GetNumListItems();
    for (int32 i = 0; i < n; ++i)
        if (GetNthListItem(i) == child) return i;
    return -1;
}

// Registering a style again replaces it and moves it to the end, which can change the default:
// after styles 1 and 2, registering 1 again leaves 2, 1, and GetWidgetTypeForNode then answers 2.
void CTreeViewWidgetMgr::RegisterStyleWidget(int32 style, uint32 rowResource, uint32 pluginID) {
    std::erase_if(styles_, [style](const Style& s) { return s.style == style; });
    styles_.push_back({style, rowResource, pluginID});
}

const std::vector<CTreeViewWidgetMgr::Style>& CTreeViewWidgetMgr::Styles() const {
    return styles_;
}

int32 CTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    return styles_.empty() ? 0 : styles_.front().style;
}

// A style that is not registered gives null, and AddRow then falls back to a plain node widget.
IControlView* CTreeViewWidgetMgr::CreateWidgetForNode(const NodeID& node) const {
    const int32 style = GetWidgetTypeForNode(node);
    for (const Style& s : styles_)
        if (s.style == style) return qhost::ui::CreateViewFromResource(s.resource, s.plugin);
    return nullptr;
}

void CTreeViewWidgetMgr::SetNodeName(IPanelControlData* widgetList, const WidgetID& nameWidget,
                                     const PMString& name) const {
    if (!widgetList) return;
    IControlView* widget = widgetList->FindWidget(nameWidget, 9999);
    InterfacePtr<ITextControlData> text(widget, IID_ITEXTCONTROLDATA);
    if (text) text->SetString(name, kTrue, kTrue, kTrue);
}

namespace {

class TreeNodeIDData : public ITreeNodeIDData {
public:
    // The assignment clones the node, so the row owns its copy and does not depend on the
    // caller's.
    void Set(const NodeID& node) override { node_ = node; }
    const NodeID& Get() const override { return node_; }

private:
    NodeID node_;
};
HOST_IMPLEMENTATION(TreeNodeIDData, kTreeNodeIDDataImpl);

class TreeViewController : public ITreeViewController {
public:
    // Without `extend` the old selection goes first, so an empty node just clears it. A node
    // already selected keeps its earlier place instead of being added twice. The message goes out
    // even when nothing changed.
    void Select(const NodeID& node, bool16 notify, bool16 extend) override {
        if (!extend) selection_.clear();
        if (node.IsValid() && selection_.Location(node) < 0) selection_.push_back(node);
        Changed(notify);
    }
    void Deselect(const NodeID& node, bool16 notify) override {
        const int32 at = selection_.Location(node);
        if (at >= 0) selection_.Remove(at);
        Changed(notify);
    }
    void DeselectAll(bool16 notify, bool16) override {
        selection_.clear();
        Changed(notify);
    }
    bool16 IsSelected(const NodeID& node) const override { return selection_.Location(node) >= 0; }
    void GetSelectedItems(NodeIDList& out) const override { out = selection_; }
    // Changed is not called, so observers get no message about dropped nodes. Without an adapter
    // no node can be confirmed, and the selection is emptied.
    void Prune() override {
        InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
        if (!adapter) {
            selection_.clear();
            return;
        }
        const NodeID root = adapter->GetRootNode();
        std::erase_if(selection_,
                      [&](const NodeID& n) { return adapter->GetChildIndex(root, n) < 0; });
    }

private:
    void Changed(bool16 notify) {
        if (!notify) return;
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        if (subject)
            subject->Change(kListSelectionChangedMessage, IID_ITREEVIEWCONTROLLER, nullptr);
    }
    NodeIDList selection_;
};
HOST_IMPLEMENTATION(TreeViewController, kTreeViewControllerImpl);

class TreeViewMgr : public ITreeViewMgr {
public:
    void ChangeRoot(bool16) override {
        ++refreshes_;
        // Cleared before the rows are built, so that a row query made while a row is being filled
        // does not start a second rebuild through EnsureFresh.
        dirty_ = false;
        InterfacePtr<IPanelControlData> rows(RowsPanel());
        if (!rows) return;
        // Observers are detached while the panel still holds the rows; after ReleaseAll they could
        // no longer be reached from here.
        if (attached_)
            for (int32 i = 0; i < rows->Length(); ++i)
                qhost::ui::AutoDetachTree(rows->GetWidget(i));
        rows->ReleaseAll();
        InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
        InterfacePtr<ITreeViewWidgetMgr> widgets(this, IID_ITREEVIEWWIDGETMGR);
        if (adapter && widgets) {
            if (!stylesRegistered_) {
                widgets->RegisterStyles();
                stylesRegistered_ = true;
            }
            const NodeID root = adapter->GetRootNode();
            const int32 n = adapter->GetNumChildren(root);
            // Hidden children get no row, so rows and child indexes can differ: with child 1 of 0,
            // 1, 2 hidden, row 1 shows child 2.
            for (int32 i = 0; i < n; ++i)
                if (adapter->ShouldAddNthChild(root, i))
                    AddRow(rows, widgets, adapter->GetNthChild(root, i));
        }
        InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
        if (controller) controller->Prune();
    }
    // Rows are drawn again later, as a window redraws: the next look at them
    // finds them rebuilt from the adapter.
    void Refresh(bool16) override { dirty_ = true; }
    int32 GetRowCount() const override {
        EnsureFresh();
        InterfacePtr<IPanelControlData> rows(RowsPanel());
        return rows ? rows->Length() : 0;
    }
    // The panel holds the row, not the caller. A later rebuild releases all rows, so the pointer
    // should not be kept across one.
    IControlView* GetRowWidget(int32 row) const override {
        EnsureFresh();
        InterfacePtr<IPanelControlData> rows(RowsPanel());
        return rows ? rows->GetWidget(row) : nullptr;
    }
    IControlView* FindRowForNode(const NodeID& node) const override {
        for (int32 i = 0; i < GetRowCount(); ++i) {
            IControlView* row = GetRowWidget(i);
            InterfacePtr<ITreeNodeIDData> data(row, IID_ITREENODEIDDATA);
            if (data && data->Get() == node) return row;
        }
        return nullptr;
    }
    int32 GetRefreshCount() const override { return refreshes_; }
    // Opening the window draws the rows afresh.
    void SetAttached(bool16 attached) override {
        // `attached_` still has its old value during this rebuild: on a closed tree, ChangeRoot
        // detaches no old rows and AddRow attaches no new ones. Closing only clears the flag.
        if (attached) ChangeRoot(kFalse);
        attached_ = attached;
    }
    bool16 IsAttached() const override { return attached_; }

private:
    void EnsureFresh() const {
        if (dirty_) const_cast<TreeViewMgr*>(this)->ChangeRoot(kFalse);
    }
    // The panel holding the rows, made on first use (with a reference).
    IPanelControlData* RowsPanel() const {
        InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
        if (!own) return nullptr;
        if (IControlView* existing = own->FindWidget(kTreeRowsPanelWidgetID, 1))
            return static_cast<IPanelControlData*>(existing->QueryInterface(IID_IPANELCONTROLDATA));
        auto* app = qhost::Application::Current();
        if (!app) return nullptr;
        InterfacePtr<IControlView> rows(static_cast<IControlView*>(
            CreateObject(app->Model(), kTreeRowsPanelBoss, IID_ICONTROLVIEW)));
        if (!rows) return nullptr;
        // This ID is how the lookup above finds the panel on the next call, instead of making
        // another one.
        rows->SetWidgetID(kTreeRowsPanelWidgetID);
        rows->SetKind("tree-rows");
        own->AddWidget(rows);
        return static_cast<IPanelControlData*>(rows->QueryInterface(IID_IPANELCONTROLDATA));
    }
    void AddRow(IPanelControlData* rows, ITreeViewWidgetMgr* widgets, const NodeID& node) {
        InterfacePtr<IControlView> row(widgets->CreateWidgetForNode(node));
        if (!row) {
            auto* app = qhost::Application::Current();
            if (app)
                row.reset(static_cast<IControlView*>(
                    CreateObject(app->Model(), kTreeNodeWidgetBoss, IID_ICONTROLVIEW)));
        }
        if (!row) return;
        // FindRowForNode relies on this stored node; a row widget without the facet is still shown
        // but cannot be found by node.
        if (InterfacePtr<ITreeNodeIDData> data(row, IID_ITREENODEIDDATA); data) data->Set(node);
        rows->AddWidget(row);
        InterfacePtr<IPanelControlData> rowPanel(row, IID_IPANELCONTROLDATA);
        widgets->ApplyDataToWidget(node, rowPanel, 0);
        // Attached last, so the row's observers are not yet listening while its data is first
        // written.
        if (attached_) qhost::ui::AutoAttachTree(row);
    }

    int32 refreshes_ = 0;
    bool stylesRegistered_ = false;
    bool16 attached_ = kFalse;
    // Set by Refresh and cleared by ChangeRoot, so several refreshes in a row cost one rebuild, at
    // the next row query.
    bool dirty_ = false;
};
HOST_IMPLEMENTATION(TreeViewMgr, kTreeViewMgrImpl);

} // namespace
