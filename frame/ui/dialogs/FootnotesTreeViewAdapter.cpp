#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class FootnotesTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(FootnotesTreeViewAdapter, kFootnotesTreeViewAdapterImpl);
