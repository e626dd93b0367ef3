#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DuvuZodTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(DuvuZodTreeViewAdapter, kDuvuZodTreeViewAdapterImpl);
