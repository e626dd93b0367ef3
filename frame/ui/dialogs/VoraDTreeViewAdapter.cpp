#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class VoraDTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(VoraDTreeViewAdapter, kVoraDTreeViewAdapterImpl);
