/*
 * Converts between the string's bytes and numbers, and orders strings by code point. Both numeric
 * getters share ParseLeading, which tells how far it read; formatting writes into a local buffer,
 * tidies the zeros and the sign there, and only then appends. Comparison decodes both texts to
 * UTF-32 first, because UTF-16 units would sort surrogate pairs below U+E000.
 */
#include "host/base/PMString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Skips leading spaces; returns the index of the first other byte.
std::size_t SkipSpaces(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// For "4.5 mm" read as a real, the value is 4.5, *indexEnd is 3 and *error is 1, since text
// remains. Both output pointers may be null.
template <class T> T ParseLeading(const std::string& text, int32* error, int32* indexEnd) {
    const std::size_t start = SkipSpaces(text);
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') ++first;
    T value{};
    auto [end, ec] = std::from_chars(first, last, value);
    const bool parsed = ec == std::errc();
    // No number, or one out of range for T, gives zero and an end index just after the leading
    // spaces.
    if (!parsed) {
        value = T{};
        end = text.data() + start;
    }
    if (indexEnd) *indexEnd = static_cast<int32>(end - text.data());
    if (error) *error = parsed && end == last ? 0 : 1;
    return value;
}
} // namespace

void PMString::AppendNumber(PMReal n, int32 precision, bool16 trailingZeroes, bool16) {
    char buffer[64];
    std::to_chars_result r;
    if (precision < 0)
        r = std::to_chars(buffer, buffer + sizeof buffer, n);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed,
                          std::min(precision, 17));
    std::string text(buffer, r.ec == std::errc() ? r.ptr : buffer);
    // The point is required so that "100" keeps its zeros, and an exponent rules trimming out
    // because its own zeros count. "2.500" becomes "2.5"; "3.000" becomes "3." and then "3".
    if (!trailingZeroes && text.find('.') != std::string::npos &&
        text.find_first_of("eE") == std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // -0.001 at two digits is "-0.00" and loses its sign; "-0.01" has another digit and keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    text_ += text;
}

int32 PMString::GetAsNumber(int32* error, int32* indexEnd) const {
    return ParseLeading<int32>(text_, error, indexEnd);
}

PMReal PMString::GetAsDouble(int32* error, int32* indexEnd) const {
    return ParseLeading<PMReal>(text_, error, indexEnd);
}

int32 PMString::Compare(bool16 caseSensitive, const PMString& other) const {
    std::u32string a = ToWideString().ToUTF32(), b = other.ToWideString().ToUTF32();
    if (!caseSensitive) {
        auto lower = [](std::u32string& s) {
            for (char32_t& c : s)
                if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        };
        lower(a);
        lower(b);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
