#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class datamergeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(datamergeDialogController, kDatamergeDialogControllerImpl);
