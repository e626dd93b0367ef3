/*
 * Registers a panel creator that is PanelCreator with the argument 30110.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDPanel_1_Creator : public PanelCreator<30110> {};

CREATE_PMINTERFACE(VoraDPanel_1_Creator, kVoraDPanel_1_CreatorImpl);
