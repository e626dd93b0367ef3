#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodTreeViewWidgetMgr : public PanelListWidgetMgr<9230, 9100, kQuorvanePrefix + 0x322> {};

CREATE_PMINTERFACE(DuvuZodTreeViewWidgetMgr, kQuorvanePrefix + 205);
