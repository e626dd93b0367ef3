#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

// The feature adds its own handling of the panels' widgets.
class ClearOverRideDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(ClearOverRideDialogObserver, kQuorvanePrefix + 167);
