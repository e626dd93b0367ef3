#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FootnotesTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(FootnotesTreeViewAdapter, kFootnotesTreeViewAdapterImpl);
