/*
 * Registers PanelListDlgSwitcher, unchanged, for the table dialog through the persistent macro.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TableTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(TableTreeViewDlgSwitcher, kTableTreeViewDlgSwitcherImpl);
