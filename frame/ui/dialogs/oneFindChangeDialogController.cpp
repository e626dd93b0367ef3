/*
 * Registers PlainDialogController, with nothing added, as the find/change dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class oneFindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(oneFindChangeDialogController, kOneFindChangeDialogControllerImpl);
