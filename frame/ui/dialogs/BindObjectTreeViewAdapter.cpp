#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class BindObjectTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(BindObjectTreeViewAdapter, kBindObjectTreeViewAdapterImpl);
