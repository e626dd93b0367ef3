#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class VoraDPanel_3_Creator : public PanelCreator<30260> {};

CREATE_PMINTERFACE(VoraDPanel_3_Creator, kVoraDPanel_3_CreatorImpl);
