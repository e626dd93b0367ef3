/*
 * Registers a panel creator that is PanelCreator with the argument 30280.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDPanel_4_Creator : public PanelCreator<30280> {};

CREATE_PMINTERFACE(VoraDPanel_4_Creator, kVoraDPanel_4_CreatorImpl);
