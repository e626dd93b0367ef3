#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRideTreeViewWidgetMgr
    : public PanelListWidgetMgr<7520, 7410, kQuorvanePrefix + 0x2e6> {};

CREATE_PMINTERFACE(ClearOverRideTreeViewWidgetMgr, kQuorvanePrefix + 170);
