#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class ChineseIndexTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(ChineseIndexTreeViewDlgSwitcher, kChineseIndexTreeViewDlgSwitcherImpl);
