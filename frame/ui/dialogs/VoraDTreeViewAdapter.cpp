#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class VoraDTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(VoraDTreeViewAdapter, kVoraDTreeViewAdapterImpl);
