#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FindChangeDialogController, kFindChangeDialogControllerImpl);
