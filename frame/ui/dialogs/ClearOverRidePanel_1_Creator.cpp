#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ClearOverRidePanel_1_Creator : public PanelCreator<7120> {};

CREATE_PMINTERFACE(ClearOverRidePanel_1_Creator, kClearOverRidePanel_1_CreatorImpl);
