#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRideTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ClearOverRideTreeViewAdapter, kClearOverRideTreeViewAdapterImpl);
