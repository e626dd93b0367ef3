#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodTreeViewWidgetMgr
    : public PanelListWidgetMgr<9230, 9100, kDuvuZodNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(DuvuZodTreeViewWidgetMgr, kDuvuZodTreeViewWidgetMgrImpl);
