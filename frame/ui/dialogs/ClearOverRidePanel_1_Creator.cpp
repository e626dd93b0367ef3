/*
 * Registers PanelCreator<7120>, with nothing added, as the implementation
 * kClearOverRidePanel_1_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_1_Creator : public PanelCreator<7120> {};

CREATE_PMINTERFACE(ClearOverRidePanel_1_Creator, kClearOverRidePanel_1_CreatorImpl);
