/*
 * Registers the shared PanelListTreeViewAdapter under this dialog's own implementation ID, adding
 * no behaviour to it.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TableTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(TableTreeViewAdapter, kTableTreeViewAdapterImpl);
