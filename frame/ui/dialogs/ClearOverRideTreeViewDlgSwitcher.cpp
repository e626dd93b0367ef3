#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRideTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ClearOverRideTreeViewDlgSwitcher, kClearOverRideTreeViewDlgSwitcherImpl);
