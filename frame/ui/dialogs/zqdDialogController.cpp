#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class zqdDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(zqdDialogController, kZqdDialogControllerImpl);
