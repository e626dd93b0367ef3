#include "adornments/AdornmentData.h"
#include "adornments/AdornmentsIDs.h"
#include "plugin/ImplementationList.h"

// The data object of the stroke-order adornments and of the test adornment.
class strokesAdornmentData : public AdornmentData {};

CREATE_PMINTERFACE(strokesAdornmentData, kstrokesAdornmentDataImpl);
