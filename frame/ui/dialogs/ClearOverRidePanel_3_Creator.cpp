/*
 * Registers PanelCreator<7160>, with nothing added, as the implementation
 * kClearOverRidePanel_3_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_3_Creator : public PanelCreator<7160> {};

CREATE_PMINTERFACE(ClearOverRidePanel_3_Creator, kClearOverRidePanel_3_CreatorImpl);
