#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ChineseIndexTreeViewAdapter, kChineseIndexTreeViewAdapterImpl);
