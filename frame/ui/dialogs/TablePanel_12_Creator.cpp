/*
 * Registers a panel creator that is PanelCreator with the argument 6600.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_12_Creator : public PanelCreator<6600> {};

CREATE_PMINTERFACE(TablePanel_12_Creator, kTablePanel_12_CreatorImpl);
