/*
 * Registers PanelListTreeViewAdapter, unchanged, for the table dialog's panel list.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TableTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(TableTreeViewAdapter, kTableTreeViewAdapterImpl);
