#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class datamergeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(datamergeDialogController, kDatamergeDialogControllerImpl);
