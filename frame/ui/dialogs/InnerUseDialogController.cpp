#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class InnerUseDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(InnerUseDialogController, kInnerUseDialogControllerImpl);
