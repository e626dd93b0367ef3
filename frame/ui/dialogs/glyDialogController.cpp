#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class glyDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(glyDialogController, kGlyDialogControllerImpl);
