/*
 * Registers PlainDialogController, unchanged, as the strokes dialog's controller.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class strokesDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(strokesDialogController, kStrokesDialogControllerImpl);
