/*
 * Registers, as a persistent implementation, a dialog switcher that adds nothing to
 * PanelListDlgSwitcher.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesTreeViewDlgSwitcher : public PanelListDlgSwitcher {};

CREATE_PERSIST_PMINTERFACE(FootnotesTreeViewDlgSwitcher, kFootnotesTreeViewDlgSwitcherImpl);
