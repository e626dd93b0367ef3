#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDTreeViewWidgetMgr : public PanelListWidgetMgr<30230, 30100, kQuorvanePrefix + 0x448> {};

CREATE_PMINTERFACE(VoraDTreeViewWidgetMgr, kQuorvanePrefix + 240);
