#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class VoraDPanel_4_Creator : public PanelCreator<30280> {};

CREATE_PMINTERFACE(VoraDPanel_4_Creator, kVoraDPanel_4_CreatorImpl);
