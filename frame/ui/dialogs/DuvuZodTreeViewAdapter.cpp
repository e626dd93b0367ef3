/*
 * Registers a tree view adapter that takes its behaviour from PanelListTreeViewAdapter unchanged.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(DuvuZodTreeViewAdapter, kDuvuZodTreeViewAdapterImpl);
