#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ClearOverRidePanel_4_Creator : public PanelCreator<7180> {};

CREATE_PMINTERFACE(ClearOverRidePanel_4_Creator, kQuorvanePrefix + 174);
