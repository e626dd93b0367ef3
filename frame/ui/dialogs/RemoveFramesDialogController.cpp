/*
 * Registers PlainDialogController, with nothing added, as the remove-frames dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class RemoveFramesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(RemoveFramesDialogController, kRemoveFramesDialogControllerImpl);
