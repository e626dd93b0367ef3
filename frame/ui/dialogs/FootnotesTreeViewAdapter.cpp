#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FootnotesTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(FootnotesTreeViewAdapter, kQuorvanePrefix + 189);
