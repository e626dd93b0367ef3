#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// The feature adds its own handling of the panels' widgets.
class VoraDDialogObserver : public PanelListDialogObserver {};

CREATE_PMINTERFACE(VoraDDialogObserver, kVoraDDialogObserverImpl);
