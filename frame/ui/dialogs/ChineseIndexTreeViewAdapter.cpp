#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(ChineseIndexTreeViewAdapter, kChineseIndexTreeViewAdapterImpl);
