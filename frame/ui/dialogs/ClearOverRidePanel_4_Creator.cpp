/*
 * Registers PanelCreator<7180>, with nothing added, as the implementation
 * kClearOverRidePanel_4_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_4_Creator : public PanelCreator<7180> {};

CREATE_PMINTERFACE(ClearOverRidePanel_4_Creator, kClearOverRidePanel_4_CreatorImpl);
