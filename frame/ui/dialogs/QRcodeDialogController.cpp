#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class QRcodeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(QRcodeDialogController, kQRcodeDialogControllerImpl);
