#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexTreeViewWidgetMgr
    : public PanelListWidgetMgr<6200, 6210, kQuorvanePrefix + 0xe7> {};

CREATE_PMINTERFACE(ChineseIndexTreeViewWidgetMgr, kQuorvanePrefix + 39);
