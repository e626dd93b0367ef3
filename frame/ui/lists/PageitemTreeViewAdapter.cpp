#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"

class PageitemTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(PageitemTreeViewAdapter, kPageitemTreeViewAdapterImpl);
