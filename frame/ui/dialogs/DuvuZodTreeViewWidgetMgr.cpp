#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodTreeViewWidgetMgr : public PanelListWidgetMgr<9230, 9100, kQuorvanePrefix + 0x322> {};

CREATE_PMINTERFACE(DuvuZodTreeViewWidgetMgr, kQuorvanePrefix + 205);
