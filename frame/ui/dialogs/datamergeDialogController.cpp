#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class datamergeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(datamergeDialogController, kQuorvanePrefix + 18);
