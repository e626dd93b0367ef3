#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

// The feature adds its own handling of the panels' widgets.
class FootnotesDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(FootnotesDialogObserver, kQuorvanePrefix + 46);
