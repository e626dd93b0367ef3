#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/FrameIDs.h"

class FeedbackDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FeedbackDialogController, kFeedbackDialogControllerImpl);
