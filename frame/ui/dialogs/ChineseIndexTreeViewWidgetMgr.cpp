/*
 * Registers the shared panel-list widget manager, set up for this dialog by three template
 * arguments.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexTreeViewWidgetMgr
    : public PanelListWidgetMgr<6200, 6210, kChineseIndexNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(ChineseIndexTreeViewWidgetMgr, kChineseIndexTreeViewWidgetMgrImpl);
