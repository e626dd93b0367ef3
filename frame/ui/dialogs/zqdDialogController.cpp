#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class zqdDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(zqdDialogController, kZqdDialogControllerImpl);
