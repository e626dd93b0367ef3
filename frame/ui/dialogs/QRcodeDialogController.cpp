#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class QRcodeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(QRcodeDialogController, kQRcodeDialogControllerImpl);
