#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class CharPatternDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(CharPatternDialogController, kCharPatternDialogControllerImpl);
