/*
 * Registers the table dialog's PanelListWidgetMgr, set up entirely by its three template
 * arguments.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TableTreeViewWidgetMgr : public PanelListWidgetMgr<6390, 6380, kTableNodeTextWidgetID.Get()> {
};

CREATE_PMINTERFACE(TableTreeViewWidgetMgr, kTableTreeViewWidgetMgrImpl);
