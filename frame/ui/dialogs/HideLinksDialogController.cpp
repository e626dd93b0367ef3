#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class HideLinksDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(HideLinksDialogController, kHideLinksDialogControllerImpl);
