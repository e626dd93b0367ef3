/*
 * Registers a dialog controller that inherits everything from PlainDialogController and adds no
 * behaviour.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class InnerUseDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(InnerUseDialogController, kInnerUseDialogControllerImpl);
