#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// The feature adds its own handling of the panels' widgets.
class VoraDDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(VoraDDialogObserver, kQuorvanePrefix + 238);
