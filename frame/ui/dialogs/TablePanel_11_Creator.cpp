#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TablePanel_11_Creator : public PanelCreator<6580> {};

CREATE_PMINTERFACE(TablePanel_11_Creator, kQuorvanePrefix + 62);
