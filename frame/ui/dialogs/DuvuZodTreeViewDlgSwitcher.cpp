#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class DuvuZodTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(DuvuZodTreeViewDlgSwitcher, kDuvuZodTreeViewDlgSwitcherImpl);
