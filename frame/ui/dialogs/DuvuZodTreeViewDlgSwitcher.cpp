#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(DuvuZodTreeViewDlgSwitcher, kDuvuZodTreeViewDlgSwitcherImpl);
