#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FeedbackDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FeedbackDialogController, kFeedbackDialogControllerImpl);
