#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class oneFindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(oneFindChangeDialogController, kOneFindChangeDialogControllerImpl);
