#include "frame/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"
#include "frame/FrameIDs.h"

class WLBCmpTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(WLBCmpTreeViewAdapter, kWLBCmpTreeViewAdapterImpl);
