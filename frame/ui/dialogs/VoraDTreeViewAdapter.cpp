#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class VoraDTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(VoraDTreeViewAdapter, kVoraDTreeViewAdapterImpl);
