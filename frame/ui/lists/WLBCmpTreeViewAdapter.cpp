#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"

class WLBCmpTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(WLBCmpTreeViewAdapter, kWLBCmpTreeViewAdapterImpl);
