/*
 * Registers a panel creator that is PanelCreator with the argument 6560.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_10_Creator : public PanelCreator<6560> {};

CREATE_PMINTERFACE(TablePanel_10_Creator, kTablePanel_10_CreatorImpl);
