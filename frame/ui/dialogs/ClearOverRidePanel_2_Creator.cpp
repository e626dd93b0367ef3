#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRidePanel_2_Creator : public PanelCreator<7140> {};

CREATE_PMINTERFACE(ClearOverRidePanel_2_Creator, kClearOverRidePanel_2_CreatorImpl);
