/*
 * Registers a panel creator that is PanelCreator with the argument 6440.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_4_Creator : public PanelCreator<6440> {};

CREATE_PMINTERFACE(TablePanel_4_Creator, kTablePanel_4_CreatorImpl);
