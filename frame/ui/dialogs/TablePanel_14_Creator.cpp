#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TablePanel_14_Creator : public PanelCreator<31640> {};

CREATE_PMINTERFACE(TablePanel_14_Creator, kTablePanel_14_CreatorImpl);
