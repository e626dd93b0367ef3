/*
 * Registers the shared plain dialog controller, unchanged, as the implementation
 * kCharPatternDialogControllerImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class CharPatternDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(CharPatternDialogController, kCharPatternDialogControllerImpl);
