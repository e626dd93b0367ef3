#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class BindObjectTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(BindObjectTreeViewDlgSwitcher, kBindObjectTreeViewDlgSwitcherImpl);
