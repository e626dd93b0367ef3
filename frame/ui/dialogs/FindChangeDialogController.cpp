#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class FindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FindChangeDialogController, kFindChangeDialogControllerImpl);
