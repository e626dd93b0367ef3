// A tool-visibility row: the check box shows the tool's name, ticked when shown.

#include "frame/FrameIDs.h"
#include "frame/MenuFeatures.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/SetMenuNodeID.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

// Fills the row only; clicks on the same check box are stored by SetMenuTreeNodeObserver.
class SetMenuListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    SetMenuListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override {
        RegisterStyleWidget(2, kSetMenuRowResource, kQuorvanePluginID.Get());
    }
    // Returns kTrue on each path: a node of another kind, or a row without its check box, is
    // simply left unchanged.
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* tool = NodeCast<SetMenuNodeID>(node);
        if (!tool || !row) return kTrue;
        InterfacePtr<ITextControlData> label(row->FindWidget(kSetMenuRowCheckBoxWidgetID, 9999),
                                             IID_ITEXTCONTROLDATA);
        if (!label) return kTrue;
        PMString name = tool->GetName();
        // Set on a copy, before SetString, because the tool name is to appear as stored and not be
        // looked up as a translation key.
        name.SetTranslatable(false);
        // The label is set before the tick; the tick is read from the tool's current state each
        // time the row is filled, not kept in the node.
        label->SetString(name, kTrue, kTrue, kTrue);
        // No notification: the row's own observer must not hear its set-up.
        if (IsMenuFeatureShown(tool->GetName()))
            SelectWidget(row, kSetMenuRowCheckBoxWidgetID, kFalse);
        else
            DeselectWidget(row, kSetMenuRowCheckBoxWidgetID, kFalse);
        return kTrue;
    }
};

CREATE_PMINTERFACE(SetMenuListTVWidgetMgr, kSetMenuListTVWidgetMgrImpl);
