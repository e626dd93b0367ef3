/*
 * Registers a panel creator that is PanelCreator with the argument 30260.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDPanel_3_Creator : public PanelCreator<30260> {};

CREATE_PMINTERFACE(VoraDPanel_3_Creator, kVoraDPanel_3_CreatorImpl);
