#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class MoveItemsDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(MoveItemsDialogController, kMoveItemsDialogControllerImpl);
