#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class zqdDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(zqdDialogController, kZqdDialogControllerImpl);
