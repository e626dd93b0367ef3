// The tool list's row observer: hears the clicks of its row's two tool
// buttons and starts the tools, and enables the internal-use tool in its row
// once the access code has been entered.

#include "frame/FeatureMenuTable.h"
#include "frame/FrameIDs.h"
#include "frame/IPersistBoolData.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/script/ScriptBridge.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolDispatch.h"
#include "toolpanel/ToolPanelIDs.h"

class QRVNTreeNodeObserver : public CObserver {
public:
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;
    ~QRVNTreeNodeObserver() override = default;

private:
    static ISubject* SessionSubject() {
        return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT).get();
    }
};

void QRVNTreeNodeObserver::AutoAttach() {
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    if (!row) return;
    for (const FeatureMenuEntry& tool : FeatureMenuTable::Entries())
        AttachWidgetObserver(row, this, WidgetID(tool.toolID), IID_IBOOLEANCONTROLDATA);
    AttachToSubject(this, SessionSubject(), IID_INNERUSEFLAG);
}

void QRVNTreeNodeObserver::AutoDetach() {
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    if (!row) return;
    for (const FeatureMenuEntry& tool : FeatureMenuTable::Entries())
        DetachWidgetObserver(row, this, WidgetID(tool.toolID), IID_IBOOLEANCONTROLDATA);
    DetachFromSubject(this, SessionSubject(), IID_INNERUSEFLAG);
}

void QRVNTreeNodeObserver::Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                                  void*) {
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    if (!row) return;
    const WidgetID creatFrames(kCreatFramesToolID);
    if (protocol == IID_INNERUSEFLAG) {
        if (change == kInnerUseEnteredMessage && row->FindWidget(creatFrames, 9999) &&
            !IsWidgetEnabled(row, creatFrames)) {
            // The broadcast also follows a wrong code: only the flag decides.
            InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_INNERUSEFLAG);
            if (flag && flag->Get() && *flag->Get()) EnableWidget(row, creatFrames);
        }
        return;
    }
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    if (!subject || !view) return;
    const bool alt = IsAltKeyDown();
    const bool chineseUI = IsChineseUILocale();
    if (change != kTrueStateMessage || !IsDispatchedTool(view->GetWidgetID().Get())) return;
    // A click from a disabled button (a placeholder, the locked internal-use
    // tool) starts nothing.
    if (!view->IsEnabled()) return;
    DispatchToolClick(static_cast<int32>(view->GetWidgetID().Get()), alt, chineseUI);
}

CREATE_PMINTERFACE(QRVNTreeNodeObserver, kQRVNTreeNodeObserverImpl);
