// A tool-visibility row's observer: ticking or clearing the row's check box
// shows or hides that tool at once.

#include "frame/FrameIDs.h"
#include "frame/MenuFeatures.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/SetMenuNodeID.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "plugin/ImplementationList.h"

class SetMenuTreeNodeObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        // Only the check box is observed, through its tri-state protocol; AutoDetach has to name
        // the same widget and protocol.
        AttachWidgetObserver(row, this, kSetMenuRowCheckBoxWidgetID, IID_ITRISTATECONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        DetachWidgetObserver(row, this, kSetMenuRowCheckBoxWidgetID, IID_ITRISTATECONTROLDATA);
    }
    // Goes from the check box to the row's node, from the node to the tool's name, and from the
    // name to the index whose flag is set. A step that finds nothing ends the call with the flags
    // untouched.
    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        if (WidgetIDOf(subject) != kSetMenuRowCheckBoxWidgetID) return;
        // A row that is not, or not yet, inside a tree view with a string list must not change a
        // flag.
        if (!ListAboveHasData()) return;
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) {
            CAlert::InformationAlert(PMString("???", PMString::kDontTranslateDuringCall));
            return;
        }
        InterfacePtr<ITreeNodeIDData> data(this, IID_ITREENODEIDDATA);
        const auto* tool = data ? NodeCast<SetMenuNodeID>(data->Get()) : nullptr;
        if (!tool) return;
        // Looked up afresh on each change, since a drag can move the tool to another place while
        // the row exists.
        const int32 index = FindMenuFeatureIndex(tool->GetName());
        if (index < 0) return;
        // Only kTrueStateMessage stores kTrue; another message from the check box stores kFalse.
        SetMenuFeatureFlag(index, change == kTrueStateMessage ? kTrue : kFalse);
    }

private:
    // The tree view two levels above the row (row, rows panel, tree view).
    bool ListAboveHasData() const {
        InterfacePtr<IWidgetParent> rowParent(this, IID_IWIDGETPARENT);
        // A plain pointer that is not released here; the InterfacePtr variables hold only the
        // interfaces queried from it. The next step copes with null, so a detached row ends in
        // false.
        IPMUnknown* rows = rowParent ? rowParent->GetParent() : nullptr;
        InterfacePtr<IWidgetParent> rowsParent(rows, IID_IWIDGETPARENT);
        IPMUnknown* tree = rowsParent ? rowsParent->GetParent() : nullptr;
        InterfacePtr<ITreeViewMgr> mgr(tree, IID_ITREEVIEWMGR);
        InterfacePtr<IStringListData> list(tree, IID_ISTRINGLISTDATA);
        return mgr && list;
    }
};

CREATE_PMINTERFACE(SetMenuTreeNodeObserver, kSetMenuTreeNodeObserverImpl);
