#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class HideLinksDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(HideLinksDialogController, kHideLinksDialogControllerImpl);
