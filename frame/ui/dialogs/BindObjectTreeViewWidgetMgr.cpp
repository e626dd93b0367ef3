#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class BindObjectTreeViewWidgetMgr
    : public PanelListWidgetMgr<30730, 30600, kBindObjectNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(BindObjectTreeViewWidgetMgr, kBindObjectTreeViewWidgetMgrImpl);
