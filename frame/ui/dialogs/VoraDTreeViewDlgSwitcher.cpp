/*
 * Registers PanelListDlgSwitcher, unchanged, for the barcodes dialog through the persistent macro.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(VoraDTreeViewDlgSwitcher, kVoraDTreeViewDlgSwitcherImpl);
