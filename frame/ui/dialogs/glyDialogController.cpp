#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class glyDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(glyDialogController, kQuorvanePrefix + 154);
