#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class FootnotesTreeViewWidgetMgr : public PanelListWidgetMgr<8400, 8300, kFootnotesNodeTextWidgetID.Get()> {
};

CREATE_PMINTERFACE(FootnotesTreeViewWidgetMgr, kFootnotesTreeViewWidgetMgrImpl);
