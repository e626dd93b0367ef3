#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class CharPatternDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(CharPatternDialogController, kCharPatternDialogControllerImpl);
