#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class TransformDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(TransformDialogController, kTransformDialogControllerImpl);
