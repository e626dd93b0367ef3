#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

// The feature adds its own handling of the panels' widgets.
class ChineseIndexDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(ChineseIndexDialogObserver, kQuorvanePrefix + 36);
