/*
 * Registers PanelCreator<7140>, with nothing added, as the implementation
 * kClearOverRidePanel_2_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_2_Creator : public PanelCreator<7140> {};

CREATE_PMINTERFACE(ClearOverRidePanel_2_Creator, kClearOverRidePanel_2_CreatorImpl);
