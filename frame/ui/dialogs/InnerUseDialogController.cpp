#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class InnerUseDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(InnerUseDialogController, kQuorvanePrefix + 234);
