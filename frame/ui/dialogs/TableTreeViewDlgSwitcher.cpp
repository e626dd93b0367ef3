#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TableTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(TableTreeViewDlgSwitcher, kTableTreeViewDlgSwitcherImpl);
