#include "adornments/AdornmentsIDs.h"
#include "adornments/GlyphAdornment.h"
#include "plugin/ImplementationList.h"

// Glyphs behind the characters: drawn before the run's own glyphs.
class BGGLYTAAdornment : public GlyphTextAdornment<0xBFF5FC29u> {};

CREATE_PMINTERFACE(BGGLYTAAdornment, kBGGLYTAAdornmentImpl);
