#include "adornments/AdornmentsIDs.h"
#include "adornments/GlyphAdornment.h"
#include "plugin/ImplementationList.h"

// Glyphs in front of the characters: drawn after the run's own glyphs.
class FTGLYTAAdornment : public GlyphTextAdornment<0x400003D7u> {};

CREATE_PMINTERFACE(FTGLYTAAdornment, kFTGLYTAAdornmentImpl);
