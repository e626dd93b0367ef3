#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

// The feature adds its own handling of the panels' widgets.
class DuvuZodDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(DuvuZodDialogObserver, kQuorvanePrefix + 203);
