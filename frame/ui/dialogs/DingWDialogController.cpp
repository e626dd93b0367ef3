/*
 * Registers the shared plain dialog controller, unchanged, as the implementation
 * kDingWDialogControllerImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DingWDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(DingWDialogController, kDingWDialogControllerImpl);
