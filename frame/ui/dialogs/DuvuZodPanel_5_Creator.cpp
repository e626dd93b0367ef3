#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodPanel_5_Creator : public PanelCreator<9300> {};

CREATE_PMINTERFACE(DuvuZodPanel_5_Creator, kDuvuZodPanel_5_CreatorImpl);
