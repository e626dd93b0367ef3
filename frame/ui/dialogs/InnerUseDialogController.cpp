#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class InnerUseDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(InnerUseDialogController, kInnerUseDialogControllerImpl);
