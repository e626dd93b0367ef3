#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_1_Creator : public PanelCreator<9110> {};

CREATE_PMINTERFACE(DuvuZodPanel_1_Creator, kQuorvanePrefix + 207);
