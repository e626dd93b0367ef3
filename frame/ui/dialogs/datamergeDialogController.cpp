#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class datamergeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(datamergeDialogController, kDatamergeDialogControllerImpl);
