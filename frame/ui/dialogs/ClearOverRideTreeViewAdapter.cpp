/*
 * Registers the shared panel-list tree adapter, unchanged, under this dialog's own implementation
 * ID.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRideTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ClearOverRideTreeViewAdapter, kClearOverRideTreeViewAdapterImpl);
