/*
 * Registers the shared panel-list widget manager, set up for this dialog by three template
 * arguments.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRideTreeViewWidgetMgr
    : public PanelListWidgetMgr<7520, 7410, kClearOverRideNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(ClearOverRideTreeViewWidgetMgr, kClearOverRideTreeViewWidgetMgrImpl);
