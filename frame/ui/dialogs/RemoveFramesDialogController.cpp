#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class RemoveFramesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(RemoveFramesDialogController, kRemoveFramesDialogControllerImpl);
