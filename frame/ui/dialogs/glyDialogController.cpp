#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class glyDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(glyDialogController, kGlyDialogControllerImpl);
