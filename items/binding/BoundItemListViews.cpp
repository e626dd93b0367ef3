// The bound-item lists of the binding dialog: their adapter, their rows and
// the observer of a row's button, which makes the row's item current.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/BindObjectNodeID.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Dialogs.h"
#include "host/ui/TreeView.h"
#include "items/ItemsIDs.h"
#include "items/binding/BindDialogIDs.h"
#include "items/binding/BindObjectDialog.h"
#include "items/binding/IBoundItemListData.h"
#include "plugin/ImplementationList.h"

#include <tuple>

// Keeps no rows of its own: each call reads the IBoundItemListData on the same object, so the tree
// has to be refreshed after that data changes.
class BindObjectNodeViewAdapter : public PluginListTreeViewAdapter {
public:
    // The index -1 sets the root apart from the rows, which FillBoundItemList numbers from 0.
    NodeID_rv GetRootNode() const override { return BindObjectNodeID::Create(kInvalidUID, -1); }
    // The number of indexes, not of items, decides how many rows there are.
    int32 GetNumListItems() const override {
        InterfacePtr<IBoundItemListData> data(this, IID_IBOUNDITEMLISTDATA);
        return data ? data->IndexCount() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IBoundItemListData> data(this, IID_IBOUNDITEMLISTDATA);
        if (!data) return BindObjectNodeID::Create(kInvalidUID, 0);
        // The node carries both UID and index, so ApplyDataToWidget can fill a row without going
        // back to the list.
        return BindObjectNodeID::Create(data->GetRef(n).GetUID(), data->GetIndex(n));
    }
};

class BindObjectListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    BindObjectListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override {
        RegisterStyleWidget(2, kBindObjectRowResource, kQuorvanePluginID.Get());
    }
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* item = NodeCast<BindObjectNodeID>(node);
        if (!item || !row || !row->FindWidget(kBindRowIndex, 9999)) return kTrue;
        // Users count from 1: the first row holds index 0 and shows 1, while the evaluation of
        // that item is given N = 0.
        SetWidgetText(
            row, kBindRowIndex,
            PMString(std::to_string(item->GetIndex() + 1), PMString::kDontTranslateDuringCall));
        SetWidgetText(
            row, kBindRowUID,
            PMString(std::to_string(item->GetItem().Get()), PMString::kDontTranslateDuringCall));
        return kTrue;
    }
};

// Sits on a row and turns a press of its button into a change of the dialog's current item.
class BindObjectObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        AttachWidgetObserver(row, this, kBindRowButton, IID_IBOOLEANCONTROLDATA);
    }
    // Must name the same widget and interface as AutoAttach, or the attachment would outlast it.
    void AutoDetach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        DetachWidgetObserver(row, this, kBindRowButton, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        // Only the change to the true state counts, so one press does not act twice.
        if (change != kTrueStateMessage || WidgetIDOf(subject) != kBindRowButton) return;
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row || !row->FindWidget(kBindRowUID, 9999)) return;
        // The row's item is known here only by the UID text that ApplyDataToWidget wrote, so that
        // text must remain a bare decimal number.
        const UIDRef item = BindItemFromField(row, kBindRowUID);
        if (!item.IsValid()) return;
        // The selection has to come first, because TakeSelectedItem reads the current item from
        // the layout selection and not from the row.
        SelectItemInLayout(item);
        InterfacePtr<IPanelControlData> dialog(DialogWidget(), IID_IPANELCONTROLDATA);
        if (dialog) std::ignore = TakeSelectedItem(dialog); // as the dialog's own button does
    }

private:
    // The dialog's own widget, which holds its fields and lists.
    static IControlView* DialogWidget() {
        // Each step may yield nothing, for instance when no dialog is in front; the null is passed
        // down the chain and the function answers null.
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
        InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
        IDialog* front = dialogs ? dialogs->GetFrontDialog() : nullptr;
        IControlView* panel = front ? front->GetDialogPanel() : nullptr;
        InterfacePtr<IPanelControlData> data(panel, IID_IPANELCONTROLDATA);
        if (!data) return nullptr;
        // The front dialog's panel may be the wanted widget itself or merely contain it, so both
        // cases are tried.
        return panel && WidgetIDOf(panel) == kBindDialogWidgetID
                   ? panel
                   : data->FindWidget(kBindDialogWidgetID, 9999);
    }
};

CREATE_PMINTERFACE(BindObjectNodeViewAdapter, kBindObjectNodeViewAdapterImpl);
CREATE_PMINTERFACE(BindObjectListTVWidgetMgr, kBindObjectListTVWidgetMgrImpl);
CREATE_PMINTERFACE(BindObjectObserver, kBindObjectObserverImpl);
