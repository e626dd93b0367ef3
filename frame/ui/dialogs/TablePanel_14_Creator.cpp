/*
 * Registers a panel creator that is PanelCreator with the argument 31640.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_14_Creator : public PanelCreator<31640> {};

CREATE_PMINTERFACE(TablePanel_14_Creator, kTablePanel_14_CreatorImpl);
