/*
 * Registers a panel creator that is PanelCreator with the argument 6460.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_5_Creator : public PanelCreator<6460> {};

CREATE_PMINTERFACE(TablePanel_5_Creator, kTablePanel_5_CreatorImpl);
