#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FootnotesTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(FootnotesTreeViewDlgSwitcher, kFootnotesTreeViewDlgSwitcherImpl);
