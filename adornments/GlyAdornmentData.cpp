#include "adornments/AdornmentData.h"
#include "adornments/AdornmentsIDs.h"
#include "plugin/ImplementationList.h"

// The data object of the background and foreground glyph adornments.
class GlyAdornmentData : public AdornmentData {};

CREATE_PMINTERFACE(GlyAdornmentData, kGlyAdornmentDataImpl);
