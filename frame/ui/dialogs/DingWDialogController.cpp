#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DingWDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(DingWDialogController, kDingWDialogControllerImpl);
