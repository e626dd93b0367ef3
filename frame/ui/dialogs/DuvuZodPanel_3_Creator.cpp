#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodPanel_3_Creator : public PanelCreator<9260> {};

CREATE_PMINTERFACE(DuvuZodPanel_3_Creator, kDuvuZodPanel_3_CreatorImpl);
