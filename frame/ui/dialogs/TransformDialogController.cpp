#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class TransformDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(TransformDialogController, kTransformDialogControllerImpl);
