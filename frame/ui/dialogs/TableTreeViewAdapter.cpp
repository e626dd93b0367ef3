#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TableTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(TableTreeViewAdapter, kTableTreeViewAdapterImpl);
