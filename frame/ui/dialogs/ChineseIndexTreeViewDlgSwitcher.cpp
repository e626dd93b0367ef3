#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ChineseIndexTreeViewDlgSwitcher, kChineseIndexTreeViewDlgSwitcherImpl);
