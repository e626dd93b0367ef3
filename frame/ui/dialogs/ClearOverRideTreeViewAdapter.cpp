#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class ClearOverRideTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ClearOverRideTreeViewAdapter, kClearOverRideTreeViewAdapterImpl);
