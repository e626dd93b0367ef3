#pragma once
// Font functions of the adornments and the glyph dialog; those the tool
// panel and the barcode dialog use as well are declared in
// AdornmentsServices.h.

#include "adornments/AdornmentsServices.h"
#include "host/base/WideString.h"

// The text without the spaces (U+0020) at its end; other blanks stay.
WideString TrimTrailingSpaces(const WideString& text);
