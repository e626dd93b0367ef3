/*
 * Registers a panel creator that is PanelCreator with the argument 6260.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_1_Creator : public PanelCreator<6260> {};

CREATE_PMINTERFACE(TablePanel_1_Creator, kTablePanel_1_CreatorImpl);
