#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TablePanel_1_Creator : public PanelCreator<6260> {};

CREATE_PMINTERFACE(TablePanel_1_Creator, kQuorvanePrefix + 50);
