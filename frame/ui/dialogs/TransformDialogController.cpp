/*
 * Registers PlainDialogController, with nothing added, as the transform dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class TransformDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(TransformDialogController, kTransformDialogControllerImpl);
