#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TablePanel_5_Creator : public PanelCreator<6460> {};

CREATE_PMINTERFACE(TablePanel_5_Creator, kTablePanel_5_CreatorImpl);
