#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class VoraDPanel_1_Creator : public PanelCreator<30110> {};

CREATE_PMINTERFACE(VoraDPanel_1_Creator, kVoraDPanel_1_CreatorImpl);
