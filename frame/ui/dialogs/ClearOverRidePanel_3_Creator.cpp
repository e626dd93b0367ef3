#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRidePanel_3_Creator : public PanelCreator<7160> {};

CREATE_PMINTERFACE(ClearOverRidePanel_3_Creator, kClearOverRidePanel_3_CreatorImpl);
