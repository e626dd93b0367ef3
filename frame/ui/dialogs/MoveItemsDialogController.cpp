#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class MoveItemsDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(MoveItemsDialogController, kMoveItemsDialogControllerImpl);
