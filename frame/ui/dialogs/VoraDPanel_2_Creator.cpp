/*
 * Registers a panel creator that is PanelCreator with the argument 30240.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDPanel_2_Creator : public PanelCreator<30240> {};

CREATE_PMINTERFACE(VoraDPanel_2_Creator, kVoraDPanel_2_CreatorImpl);
