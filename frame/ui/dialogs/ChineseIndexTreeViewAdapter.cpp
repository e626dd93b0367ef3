#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class ChineseIndexTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ChineseIndexTreeViewAdapter, kChineseIndexTreeViewAdapterImpl);
