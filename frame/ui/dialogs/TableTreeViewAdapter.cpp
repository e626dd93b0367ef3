#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TableTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(TableTreeViewAdapter, kTableTreeViewAdapterImpl);
