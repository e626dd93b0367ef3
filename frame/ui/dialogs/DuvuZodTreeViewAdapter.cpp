#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class DuvuZodTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(DuvuZodTreeViewAdapter, kDuvuZodTreeViewAdapterImpl);
