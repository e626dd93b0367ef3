/*
 * Answers each character class by a binary search in that class's table of code point ranges.
 */
#include "host/base/UnicodeClass.h"

#include "host/base/UnicodeClassData.h"

#include <algorithm>

namespace {

bool InRanges(std::span<const qhost::unicode::CodePointRange> ranges, char32_t c) {
    // Finds the first range starting after c; only the range before it can hold c, as they are
    // sorted and disjoint. With 9..13 and 32..32, 20 steps back to 9..13 and fails.
    const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                     [](char32_t v, const auto& r) { return v < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

} // namespace

namespace UnicodeClass {

bool IsWhiteSpace(const UTF32TextChar& c) {
    return InRanges(qhost::unicode::WhiteSpaceRanges(), c.GetValue());
}

bool IsCJKIdeograph(const UTF32TextChar& c) {
    return InRanges(qhost::unicode::UnifiedIdeographRanges(), c.GetValue());
}

bool IsEastAsianWide(const UTF32TextChar& c) {
    return InRanges(qhost::unicode::EastAsianWideRanges(), c.GetValue());
}

} // namespace UnicodeClass
