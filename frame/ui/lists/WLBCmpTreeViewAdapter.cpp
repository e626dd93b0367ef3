/*
 * Registers a tree view adapter that takes its behaviour unchanged from StringListTreeViewAdapter.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class WLBCmpTreeViewAdapter : public StringListTreeViewAdapter {};

CREATE_PMINTERFACE(WLBCmpTreeViewAdapter, kWLBCmpTreeViewAdapterImpl);
