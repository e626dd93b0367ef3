#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class strokesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(strokesDialogController, kStrokesDialogControllerImpl);
