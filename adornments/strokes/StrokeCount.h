#pragma once
// The number of strokes of an ideograph, as the pronunciation table gives it.
// The stroke-order fonts and the stroke-order tool count on the same number to
// find a character's stroke and stage glyphs.

#include "host/base/WideString.h"

// Defined for U+4E00..U+9FA5; 0 outside that range, where the table has no
// entry.
int32 GetStrokeCount(const UTF32TextChar& c);
