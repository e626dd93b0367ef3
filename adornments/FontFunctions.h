#pragma once
// Font functions shared by the adornments, the glyph panel and the tool
// panel's check for the stroke-order fonts.

#include "host/base/WideString.h"

// Whether the session's font manager has the font of that family and style.
bool16 IsFontAvailable(const WideString& family, const WideString& style);
