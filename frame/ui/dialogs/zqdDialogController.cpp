/*
 * Registers PlainDialogController, unchanged, under the implementation ID
 * kZqdDialogControllerImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class zqdDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(zqdDialogController, kZqdDialogControllerImpl);
