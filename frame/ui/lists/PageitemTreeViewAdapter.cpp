#include "frame/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"
#include "frame/FrameIDs.h"

class PageitemTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(PageitemTreeViewAdapter, kPageitemTreeViewAdapterImpl);
