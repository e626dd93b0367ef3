#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

// The feature adds its own handling of the panels' widgets.
class BindObjectDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(BindObjectDialogObserver, kQuorvanePrefix + 248);
