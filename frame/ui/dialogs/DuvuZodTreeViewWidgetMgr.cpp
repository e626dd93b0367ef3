#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodTreeViewWidgetMgr
    : public PanelListWidgetMgr<9230, 9100, kDuvuZodNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(DuvuZodTreeViewWidgetMgr, kDuvuZodTreeViewWidgetMgrImpl);
