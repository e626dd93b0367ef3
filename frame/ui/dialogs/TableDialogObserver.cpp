#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// The feature adds its own handling of the panels' widgets.
class TableDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(TableDialogObserver, kTableDialogObserverImpl);
