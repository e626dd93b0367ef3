#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRidePanel_4_Creator : public PanelCreator<7180> {};

CREATE_PMINTERFACE(ClearOverRidePanel_4_Creator, kClearOverRidePanel_4_CreatorImpl);
