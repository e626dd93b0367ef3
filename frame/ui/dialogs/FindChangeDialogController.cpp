#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FindChangeDialogController, kFindChangeDialogControllerImpl);
