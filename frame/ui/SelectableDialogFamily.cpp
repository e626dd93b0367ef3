/*
 * Creates the plug-in's dialogs and keeps a selectable dialog's panel list in step with its
 * panels. The switcher is the hub: the tree adapter asks it for the row count, the widget manager
 * asks it which panel a row stands for, and the observer asks it which widget is the list. A row
 * position leads to a panel widget ID, then to the panel, whose own text names the row. Selection
 * uses the same positions: SelectInList sets one and GetSelectedPanelIndex reads it back.
 * WatchingDialogObserver adds attachments to chosen widgets and passes their changes on.
 */
#include "frame/ui/SelectableDialogFamily.h"

#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Widgets.h"

namespace {
// Depth limit for FindWidget, large enough to reach nested widgets and not just direct children.
// WidgetUtils.cpp keeps its own constant of the same name, so a change here does not reach it.
constexpr int32 kAnyDepth = 9999;
}

IDialog* CreatePluginDialog(RsrcID dialogResource, IDialog::DialogType type) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!app) return nullptr;
    InterfacePtr<IDialogMgr> dialogs(app->QueryDialogMgr());
    if (!dialogs) return nullptr;
    const RsrcSpec spec(MLocaleSetting::GetLocale(), kQuorvanePluginID, kViewRsrcType,
                        dialogResource, kTrue);
    IDialog* dialog = dialogs->CreateNewDialog(spec, type, kTrue, kTrue, kFalse);
    // Resizing is turned off only on this path; OpenPluginDialog leaves the dialog as the manager
    // made it.
    if (dialog) dialog->SetResizable(kFalse);
    return dialog;
}

void OpenPluginDialog(RsrcID dialogResource, const IDialog::DialogType& type) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!app) return;
    InterfacePtr<IDialogMgr> dialogs(app->QueryDialogMgr());
    if (!dialogs) return;
    const RsrcSpec spec(MLocaleSetting::GetLocale(), kQuorvanePluginID, kViewRsrcType,
                        dialogResource, kTrue);
    InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(spec, type, kTrue, kTrue, kFalse));
    if (dialog) dialog->Open(nullptr, kTrue);
}

// Looks the list up afresh on each call instead of caching it. The result can be null, so callers
// test the interface they ask of it.
IControlView* PanelListDlgSwitcher::List() const {
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    return own ? own->FindWidget(GetListWidgetID(), kAnyDepth) : nullptr;
}

void PanelListDlgSwitcher::LoadDialogPanels() {
    // The panels must be loaded before the tree is given its root, because
    // PanelListTreeViewAdapter takes its row count from the switcher's panel count.
    CSelectableDialogSwitcher::LoadDialogPanels();
    InterfacePtr<ITreeViewMgr> tree(List(), IID_ITREEVIEWMGR);
    if (tree) tree->ChangeRoot(kFalse);
}

void PanelListDlgSwitcher::RebuildList() {
    InterfacePtr<ITreeViewMgr> tree(List(), IID_ITREEVIEWMGR);
    if (!tree) return;
    tree->Refresh(kTrue);
    tree->ChangeRoot(kFalse);
}

// Goes from list position to tree node, to panel widget ID, to the panel's text. If a step fails
// the title stays empty.
PMString PanelListDlgSwitcher::GetPanelTitle(int32 index) {
    PMString title;
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(List(), IID_ITREEVIEWHIERARCHYADAPTER);
    if (adapter) {
        const NodeID node = adapter->GetNthChild(adapter->GetRootNode(), index);
        const auto* position = NodeCast<IntNodeID>(node);
        const WidgetID panel = position ? GetPanelWidgetID(position->Get()) : kInvalidWidgetID;
        if (panel != kInvalidWidgetID) {
            InterfacePtr<ITextControlData> text(GetDialogPanel(panel), IID_ITEXTCONTROLDATA);
            if (text) title = text->GetString();
        }
    }
    title.Translate();
    return title;
}

void PanelListDlgSwitcher::SelectInList(int32 index, bool16, bool16 notify) {
    IControlView* list = List();
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(list, IID_ITREEVIEWHIERARCHYADAPTER);
    InterfacePtr<ITreeViewController> controller(list, IID_ITREEVIEWCONTROLLER);
    if (!adapter || !controller) return;
    const NodeID node = adapter->GetNthChild(adapter->GetRootNode(), index);
    // Clearing first leaves the new node as the sole selection. GetSelectedPanelIndex reads just
    // the first selected entry, so an old one left behind could be reported instead.
    controller->DeselectAll(notify, kTrue);
    controller->Select(node, notify, kTrue);
}

// Inverse of SelectInList: with the third row selected it returns 2. A missing list interface also
// gives 0, so callers cannot tell that case from the first panel being selected.
int32 PanelListDialogObserver::GetSelectedPanelIndex() {
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    InterfacePtr<ISelectableDialogSwitcher> switcher(this, IID_ISELECTABLEDIALOGSWITCHER);
    const WidgetID listID = switcher ? switcher->GetListWidgetID() : kSelectionListWidgetID;
    IControlView* list = own ? own->FindWidget(listID, kAnyDepth) : nullptr;
    InterfacePtr<ITreeViewController> controller(list, IID_ITREEVIEWCONTROLLER);
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(list, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!controller || !adapter) return 0;
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    if (selected.empty()) return 0;
    return adapter->GetChildIndex(adapter->GetRootNode(), selected.front());
}

int32 PanelListTreeViewAdapter::GetNumListItems() const {
    InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
    InterfacePtr<ISelectableDialogSwitcher> switcher(
        parent ? static_cast<ISelectableDialogSwitcher*>(
                     parent->QueryParentFor(IID_ISELECTABLEDIALOGSWITCHER))
               : nullptr);
    return switcher ? switcher->GetNumDialogPanels() : 0;
}

void PanelListTreeViewWidgetMgr::RegisterStyles() {
    RegisterStyleWidget(style_, rowResource_, kQuorvanePluginID.Get());
}

// The node's integer is the row position, which the switcher turns into a panel. Every path
// returns kTrue; when a lookup fails the row's text is simply left untouched.
bool16 PanelListTreeViewWidgetMgr::ApplyDataToWidget(const NodeID& node,
                                                     IPanelControlData* widgetList, int32) const {
    const auto* position = NodeCast<IntNodeID>(node);
    if (!position || node.GetNodeType() != kIntNodeIDType) return kTrue;
    InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
    InterfacePtr<ISelectableDialogSwitcher> switcher(
        parent ? static_cast<ISelectableDialogSwitcher*>(
                     parent->QueryParentFor(IID_ISELECTABLEDIALOGSWITCHER))
               : nullptr);
    if (!switcher) return kTrue;
    const WidgetID panel = switcher->GetPanelWidgetID(position->Get());
    if (panel == kInvalidWidgetID) return kTrue;
    InterfacePtr<ITextControlData> text(switcher->GetDialogPanel(panel), IID_ITEXTCONTROLDATA);
    if (!text) return kTrue;
    PMString name = text->GetString();
    name.Translate();
    SetNodeName(widgetList, nameWidget_, name);
    return kTrue;
}

void WatchingDialogObserver::AutoAttach() {
    PanelListDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    // Set-up runs before the attachments below, so values it writes are not reported through them.
    SetUpWidgets(panel);
    for (const auto& [id, protocol] : WatchedWidgets())
        AttachWidgetObserver(panel, this, id, protocol);
}

void WatchingDialogObserver::AutoDetach() {
    PanelListDialogObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    // WatchedWidgets must give the same pairs here as in AutoAttach, since a pair missing now
    // would leave its observer attached.
    for (const auto& [id, protocol] : WatchedWidgets())
        DetachWidgetObserver(panel, this, id, protocol);
}

void WatchingDialogObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                    void* changedBy) {
    // The base observer handles the message first, so WidgetChanged runs after any panel switching
    // done there.
    PanelListDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    const WidgetID id = WidgetIDOf(subject);
    if (!panel || id == kDefaultWidgetId) return;
    WidgetChanged(panel, id, change);
}
