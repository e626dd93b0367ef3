#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class oneFindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(oneFindChangeDialogController, kOneFindChangeDialogControllerImpl);
