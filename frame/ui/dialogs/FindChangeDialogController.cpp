#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class FindChangeDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(FindChangeDialogController, kQuorvanePrefix + 22);
