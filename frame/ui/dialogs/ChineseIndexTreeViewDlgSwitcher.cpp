/*
 * Registers the shared panel-list dialog switcher, unchanged, through the persistent form of the
 * macro.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ChineseIndexTreeViewDlgSwitcher, kChineseIndexTreeViewDlgSwitcherImpl);
