/*
 * Registers a panel creator that is PanelCreator with the argument 6540.
 */
#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TablePanel_9_Creator : public PanelCreator<6540> {};

CREATE_PMINTERFACE(TablePanel_9_Creator, kTablePanel_9_CreatorImpl);
