#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FootnotesTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(FootnotesTreeViewAdapter, kFootnotesTreeViewAdapterImpl);
