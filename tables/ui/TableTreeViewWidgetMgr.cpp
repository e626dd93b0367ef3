/*
 * Gives the shared PanelListWidgetMgr this dialog's two numbers and node text widget, then
 * registers the result.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TableTreeViewWidgetMgr : public PanelListWidgetMgr<6390, 6380, kTableNodeTextWidgetID.Get()> {
};

CREATE_PMINTERFACE(TableTreeViewWidgetMgr, kTableTreeViewWidgetMgrImpl);
