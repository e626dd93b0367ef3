/*
 * Registers PanelCreator<7200>, with nothing added, as the implementation
 * kClearOverRidePanel_5_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_5_Creator : public PanelCreator<7200> {};

CREATE_PMINTERFACE(ClearOverRidePanel_5_Creator, kClearOverRidePanel_5_CreatorImpl);
