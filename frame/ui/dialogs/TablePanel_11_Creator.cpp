/*
 * Registers a panel creator that is PanelCreator with the argument 6580.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_11_Creator : public PanelCreator<6580> {};

CREATE_PMINTERFACE(TablePanel_11_Creator, kTablePanel_11_CreatorImpl);
