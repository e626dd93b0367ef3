#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class RemoveFramesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(RemoveFramesDialogController, kRemoveFramesDialogControllerImpl);
