#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class ClearOverRideTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ClearOverRideTreeViewDlgSwitcher, kClearOverRideTreeViewDlgSwitcherImpl);
