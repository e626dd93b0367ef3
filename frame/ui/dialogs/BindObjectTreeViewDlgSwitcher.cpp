#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class BindObjectTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(BindObjectTreeViewDlgSwitcher, kBindObjectTreeViewDlgSwitcherImpl);
