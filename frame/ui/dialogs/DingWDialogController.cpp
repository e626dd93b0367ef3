#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class DingWDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(DingWDialogController, kQuorvanePrefix + 12);
