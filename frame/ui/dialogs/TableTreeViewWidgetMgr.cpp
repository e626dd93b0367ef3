#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TableTreeViewWidgetMgr : public PanelListWidgetMgr<6390, 6380, kQuorvanePrefix + 0x173> {};

CREATE_PMINTERFACE(TableTreeViewWidgetMgr, kQuorvanePrefix + 51);
