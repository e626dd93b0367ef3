#pragma once
// Character classes of the Unicode Character Database.

#include "host/base/WideString.h"

namespace UnicodeClass {
// The White_Space property: spaces, tabs, breaks, U+3000 and the like.
bool IsWhiteSpace(const UTF32TextChar& c);
// The Unified_Ideograph property: the CJK unified ideographs with every
// extension (A, B and later) and the twelve unified ones among the
// compatibility ideographs.
bool IsCJKIdeograph(const UTF32TextChar& c);
// East Asian Width W or F: set on a full em in East Asian text. Ambiguous
// characters (curly quotes, the ellipsis) are not counted: their width is
// the font's.
bool IsEastAsianWide(const UTF32TextChar& c);
} // namespace UnicodeClass
