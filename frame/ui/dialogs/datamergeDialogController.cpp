/*
 * Registers PlainDialogController, with nothing added, as the data merge dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class datamergeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(datamergeDialogController, kDatamergeDialogControllerImpl);
