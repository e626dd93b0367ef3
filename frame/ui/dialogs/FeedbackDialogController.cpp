/*
 * Registers a dialog controller that takes its behaviour from PlainDialogController without
 * overriding anything.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FeedbackDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FeedbackDialogController, kFeedbackDialogControllerImpl);
