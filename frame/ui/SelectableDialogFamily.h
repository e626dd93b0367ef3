#pragma once
// What every selectable dialog of the plug-in shares: its creator, switcher,
// panel creators, panel-list adapter and widget manager, and the observers'
// selected-panel query. The dialogs differ only in their IDs; each named
// class fixes them.

#include "frame/ui/PluginListTreeViewAdapter.h"
#include "host/ui/Dialogs.h"
#include "host/ui/TreeView.h"

#include <utility>
#include <vector>

// Creates the plug-in dialog of the resource (not opened); null without the
// application, its dialog manager or the dialog.
IDialog* CreatePluginDialog(RsrcID dialogResource, IDialog::DialogType type);
// Creates the plug-in dialog of the resource and opens it.
void OpenPluginDialog(RsrcID dialogResource, const IDialog::DialogType& type);

template <RsrcID kDialogResource, IDialog::DialogType kDialogType, RsrcID kPanelList>
class SelectableDialogCreator : public CDialogCreator {
public:
    IDialog* CreateDialog() override { return CreatePluginDialog(kDialogResource, kDialogType); }
    RsrcID GetOrderedPanelsRsrcID() const override { return kPanelList; }
    void GetOrderedPanelIDs(K2Vector<ClassID>& panelCreators) override {
        CDialogCreator::GetOrderedPanelIDs(panelCreators, kQuorvanePluginID);
    }
};

template <RsrcID kPanelResource> class PanelCreator : public CPanelCreator {
public:
    RsrcID GetPanelRsrcID() const override { return kPanelResource; }
};

// The switcher of a dialog whose panel list is the host's selection list.
class PanelListDlgSwitcher : public CSelectableDialogSwitcher {
public:
    void LoadDialogPanels() override;
    void Increment() override { ++nesting_; }
    void RebuildList() override;
    PMString GetPanelTitle(int32 index) override;
    int32 GetCount() const override { return nesting_; }
    void Decrement() override { --nesting_; }
    void SelectInList(int32 index, bool16 unused, bool16 notify) override;

private:
    IControlView* List() const;
    int32 nesting_ = 0;
};

// Lists the dialog's panels: as many rows as the nearest switcher has panels.
class PanelListTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    int32 GetNumListItems() const override;
};

// Writes a panel's name into the row of the panel list.
class PanelListTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    PanelListTreeViewWidgetMgr(int32 style, RsrcID rowResource, WidgetID nameWidget)
        : CTreeViewWidgetMgr(0), style_(style), rowResource_(rowResource), nameWidget_(nameWidget) {
    }
    void RegisterStyles() override;
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* widgetList,
                             int32 message) const override;

private:
    int32 style_;
    RsrcID rowResource_;
    WidgetID nameWidget_;
};

template <int32 kStyle, RsrcID kRowResource, uint32 kNameWidget>
class PanelListWidgetMgr : public PanelListTreeViewWidgetMgr {
public:
    PanelListWidgetMgr() : PanelListTreeViewWidgetMgr(kStyle, kRowResource, kNameWidget) {}
};

// The base of the selectable dialogs' observers: the host's observer switches
// panels to the one this query names.
class PanelListDialogObserver : public CSelectableDialogObserver {
public:
    int32 GetSelectedPanel() override { return GetSelectedPanelIndex(); }
    // The position of the first selected entry of the panel list among its
    // root's children, counted from 0; 0 when nothing is selected. Every
    // selectable dialog's observer answers it alike.
    virtual int32 GetSelectedPanelIndex();
};

// A selectable dialog's observer that watches widgets of its panels: when the
// dialog opens it sets them up and attaches to each, when it closes it
// detaches, and it hands every change of a watched widget to WidgetChanged.
class WatchingDialogObserver : public PanelListDialogObserver {
public:
    using WatchedWidget = std::pair<WidgetID, PMIID>;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;

protected:
    virtual std::vector<WatchedWidget> WatchedWidgets() const = 0;
    virtual void SetUpWidgets(IPanelControlData* panel) = 0;
    virtual void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) = 0;
};

// The plain dialog controllers do no work of their own: the observers do.
class PlainDialogController : public CDialogController {
public:
    void InitializeDialogFields(IActiveContext* context) override {
        CDialogController::InitializeDialogFields(context);
    }
    WidgetID ValidateDialogFields(IActiveContext* context) override {
        return CDialogController::ValidateDialogFields(context);
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
};
