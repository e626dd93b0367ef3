#include "frame/FrameIDs.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FeedbackDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FeedbackDialogController, kFeedbackDialogControllerImpl);
