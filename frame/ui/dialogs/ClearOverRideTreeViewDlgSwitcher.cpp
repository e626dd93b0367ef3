#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRideTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ClearOverRideTreeViewDlgSwitcher, kClearOverRideTreeViewDlgSwitcherImpl);
