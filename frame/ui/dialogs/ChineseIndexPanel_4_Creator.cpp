#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexPanel_4_Creator : public PanelCreator<6150> {};

CREATE_PMINTERFACE(ChineseIndexPanel_4_Creator, kQuorvanePrefix + 43);
