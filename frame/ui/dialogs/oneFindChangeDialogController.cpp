#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class oneFindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(oneFindChangeDialogController, kQuorvanePrefix + 24);
