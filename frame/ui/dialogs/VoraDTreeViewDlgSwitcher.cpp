#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class VoraDTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(VoraDTreeViewDlgSwitcher, kVoraDTreeViewDlgSwitcherImpl);
