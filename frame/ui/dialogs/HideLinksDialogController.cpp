#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class HideLinksDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(HideLinksDialogController, kHideLinksDialogControllerImpl);
