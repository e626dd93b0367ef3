#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TableTreeViewWidgetMgr : public PanelListWidgetMgr<6390, 6380, kQuorvanePrefix + 0x173> {};

CREATE_PMINTERFACE(TableTreeViewWidgetMgr, kQuorvanePrefix + 51);
