#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class BindObjectTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(BindObjectTreeViewAdapter, kBindObjectTreeViewAdapterImpl);
