/*
 * Registers the shared panel-list widget manager, set up for this dialog by three template
 * arguments.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectTreeViewWidgetMgr
    : public PanelListWidgetMgr<30730, 30600, kBindObjectNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(BindObjectTreeViewWidgetMgr, kBindObjectTreeViewWidgetMgrImpl);
