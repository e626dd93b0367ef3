#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class CharPatternDialogController : public PlainDialogController {};

CREATE_PMINTERFACE(CharPatternDialogController, kQuorvanePrefix + 197);
