#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class CharPatternDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(CharPatternDialogController, kCharPatternDialogControllerImpl);
