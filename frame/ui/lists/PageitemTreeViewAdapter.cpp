/*
 * Registers StringListTreeViewAdapter, unchanged, as the adapter of the page item list.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class PageitemTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(PageitemTreeViewAdapter, kPageitemTreeViewAdapterImpl);
