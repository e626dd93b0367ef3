// Builds a row of the tool list: the row resource's two buttons get the
// row's tool IDs (under which they then report their clicks) and names.

#include "frame/FrameIDs.h"
#include "frame/IPersistBoolData.h"
#include "frame/ui/nodes/QRVNNodeID.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

class QRVNListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    QRVNListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    ~QRVNListTVWidgetMgr() override = default;
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row,
                             int32 message) const override;
    void RegisterStyles() override {
        RegisterStyleWidget(kToolRowStyle, kToolRowResource, kQuorvanePrefix);
    }

private:
    // Enables or disables the button of the internal-use tool from its flag;
    // without the flag the row resource's state stays.
    static void GateInnerUseButton(IControlView* button) {
        InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_INNERUSEFLAG);
        if (!flag || !flag->Get()) return;
        if (*flag->Get())
            button->Enable(kTrue, kTrue);
        else
            button->Disable(kTrue);
    }
};

bool16 QRVNListTVWidgetMgr::ApplyDataToWidget(const NodeID& node, IPanelControlData* row,
                                              int32) const {
    const auto* tools = NodeCast<QRVNNodeID>(node);
    IControlView* left = row ? row->FindWidget(kRowLeftButtonWidgetID, 9999) : nullptr;
    IControlView* right = row ? row->FindWidget(kRowRightButtonWidgetID, 9999) : nullptr;
    InterfacePtr<ITextControlData> leftText(left, IID_ITEXTCONTROLDATA);
    InterfacePtr<ITextControlData> rightText(right, IID_ITEXTCONTROLDATA);
    if (!tools || !leftText || !rightText) return kFalse;

    left->SetWidgetID(WidgetID(tools->GetFirstToolID()));
    right->SetWidgetID(WidgetID(tools->GetSecondToolID()));
    leftText->SetString(tools->GetFirstLabel(), kTrue, kTrue, kTrue);
    rightText->SetString(tools->GetSecondLabel(), kTrue, kTrue, kTrue);

    if (tools->GetSecondToolID() == kPlaceholderToolID) right->Disable(kTrue);
    if (tools->GetFirstToolID() == kCreatFramesToolID)
        GateInnerUseButton(left);
    else if (tools->GetFirstToolID() == kPlaceholderToolID)
        left->Disable(kTrue);
    if (tools->GetSecondToolID() == kCreatFramesToolID) GateInnerUseButton(right);
    return kTrue;
}

CREATE_PMINTERFACE(QRVNListTVWidgetMgr, kQRVNListTVWidgetMgrImpl);
