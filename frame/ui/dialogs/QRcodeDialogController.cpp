/*
 * Registers PlainDialogController, unchanged, as the QR code dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class QRcodeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(QRcodeDialogController, kQRcodeDialogControllerImpl);
