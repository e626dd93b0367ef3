/*
 * Registers PlainDialogController, unchanged, under the implementation ID
 * kGlyDialogControllerImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class glyDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(glyDialogController, kGlyDialogControllerImpl);
