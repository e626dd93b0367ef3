#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FootnotesPanel_1_Creator : public PanelCreator<8110> {};

CREATE_PMINTERFACE(FootnotesPanel_1_Creator, kFootnotesPanel_1_CreatorImpl);
