#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDPanel_2_Creator : public PanelCreator<30240> {};

CREATE_PMINTERFACE(VoraDPanel_2_Creator, kQuorvanePrefix + 243);
