#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class strokesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(strokesDialogController, kStrokesDialogControllerImpl);
