#pragma once
// Code point ranges of Unicode properties, generated from the Unicode
// Character Database (see UnicodeClassData.cpp).

#include <span>

namespace qhost::unicode {

struct CodePointRange {
    char32_t first, last; // inclusive
};

// Sorted, disjoint ranges.
std::span<const CodePointRange> WhiteSpaceRanges();
std::span<const CodePointRange> UnifiedIdeographRanges();
// East Asian Width W (wide) and F (fullwidth).
std::span<const CodePointRange> EastAsianWideRanges();

} // namespace qhost::unicode
