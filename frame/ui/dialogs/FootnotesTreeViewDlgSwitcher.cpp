#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class FootnotesTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(FootnotesTreeViewDlgSwitcher, kFootnotesTreeViewDlgSwitcherImpl);
