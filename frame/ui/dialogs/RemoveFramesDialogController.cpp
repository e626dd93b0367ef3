#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class RemoveFramesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(RemoveFramesDialogController, kRemoveFramesDialogControllerImpl);
