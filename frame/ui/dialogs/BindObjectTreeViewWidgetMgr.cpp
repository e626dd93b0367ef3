#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectTreeViewWidgetMgr
    : public PanelListWidgetMgr<30730, 30600, kQuorvanePrefix + 0x13> {};

CREATE_PMINTERFACE(BindObjectTreeViewWidgetMgr, kQuorvanePrefix + 251);
