#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class DingWDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(DingWDialogController, kDingWDialogControllerImpl);
