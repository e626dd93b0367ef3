#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TablePanel_12_Creator : public PanelCreator<6600> {};

CREATE_PMINTERFACE(TablePanel_12_Creator, kTablePanel_12_CreatorImpl);
