/*
 * Registers a panel creator that is PanelCreator with the argument 31620.
 */
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TablePanel_13_Creator : public PanelCreator<31620> {};

CREATE_PMINTERFACE(TablePanel_13_Creator, kTablePanel_13_CreatorImpl);
