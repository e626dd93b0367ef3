#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class BindObjectTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(BindObjectTreeViewAdapter, kBindObjectTreeViewAdapterImpl);
