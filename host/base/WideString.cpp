/*
 * Stores text as UTF-16 units while converting and iterating by code point. Append(UTF32TextChar)
 * makes surrogate pairs and CharAt reads them; decoding goes through the first, while the
 * iterator, and with it ToUTF8, ToUTF32 and CharCount, relies on the second. Substring, Insert and
 * Remove work on plain units, so an index inside a pair splits it, and each lone half then reads
 * as U+FFFD.
 */
#include "host/base/WideString.h"

#include <algorithm>

namespace {
bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
} // namespace

namespace utf {
void AppendUTF8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(EncodeUTF8(c, bytes) - bytes));
}
} // namespace utf

WideString::WideString(std::u32string_view codePoints) {
    for (char32_t c : codePoints)
        Append(c);
}

WideString WideString::FromUTF8(std::string_view utf8) {
    WideString w;
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    // DecodeUTF8 has to move p forward even on a bad sequence, or this loop would not end.
    while (p < end)
        w.Append(utf::DecodeUTF8(p, end));
    return w;
}

std::string WideString::ToUTF8() const {
    std::string out;
    for (UTF32TextChar c : *this)
        utf::AppendUTF8(out, c);
    return out;
}

std::u32string WideString::ToUTF32() const {
    std::u32string out;
    for (UTF32TextChar c : *this)
        out += c.GetValue();
    return out;
}

int32 WideString::CharCount() const {
    int32 n = 0;
    for (auto it = begin(); it != end(); ++it)
        ++n;
    return n;
}

WideString& WideString::Append(UTF32TextChar ch) {
    char32_t c = ch;
    // Replacing first also guarantees that c fits in a pair below.
    if (!utf::IsUnicodeScalar(c)) c = utf::kReplacement;
    if (c < 0x10000) {
        units_ += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split in two halves of ten: U+1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        c -= 0x10000;
        units_ += static_cast<char16_t>(0xD800 + (c >> 10));
        units_ += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return *this;
}

WideString& WideString::Append(const WideString& other) {
    units_ += other.units_;
    return *this;
}

UTF32TextChar WideString::CharAt(int32 i, int32* unitsUsed) const {
    // Set before the range check, so a caller stepping by this count moves on even from an index
    // outside the text, where the result is 0.
    if (unitsUsed) *unitsUsed = 1;
    if (i < 0 || i >= Length()) return UTF32TextChar(0);
    const char16_t u = units_[static_cast<size_type>(i)];
    // A high surrogate as the last unit has no partner to read, hence the length test before the
    // next unit is touched.
    if (IsHighSurrogate(u) && i + 1 < Length() &&
        IsLowSurrogate(units_[static_cast<size_type>(i + 1)])) {
        if (unitsUsed) *unitsUsed = 2;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) +
               (units_[static_cast<size_type>(i + 1)] - 0xDC00);
    }
    if (IsHighSurrogate(u) || IsLowSurrogate(u)) return utf::kReplacement;
    return u;
}

WideString::const_iterator& WideString::const_iterator::operator++() {
    int32 used = 1;
    s_->CharAt(i_, &used);
    i_ += used;
    return *this;
}

WideString WideString::Substring(int32 start, int32 count) const {
    // start is clamped first, so that the room left for count is not negative: (3, 10) on five
    // units gives the last two.
    start = std::clamp(start, 0, Length());
    count = std::clamp(count, 0, Length() - start);
    return WideString(units_.substr(static_cast<size_type>(start), static_cast<size_type>(count)));
}

// Empty items count: "a,b," cut at "," has an empty third item and no fourth.
std::optional<WideString> WideString::GetItem(const WideString& delimiter, int32 nItem) const {
    if (delimiter.empty() || nItem < 1) return std::nullopt;
    size_type start = 0;
    for (int32 item = 1;; ++item) {
        const size_type stop = units_.find(delimiter.units_, start);
        // Tested before the end check because the last item has no delimiter after it; npos as the
        // length takes the rest.
        if (item == nItem)
            return WideString(
                units_.substr(start, stop == std::u16string::npos ? stop : stop - start));
        if (stop == std::u16string::npos) return std::nullopt;
        start = stop + delimiter.units_.size();
    }
}

int32 WideString::IndexOf(const WideString& what, int32 from) const {
    // from may equal the length, where an empty string is still found.
    if (from < 0 || from > Length()) return -1;
    auto pos = units_.find(what.units_, static_cast<size_type>(from));
    return pos == std::u16string::npos ? -1 : static_cast<int32>(pos);
}

void WideString::Insert(int32 unitIndex, const WideString& what) {
    unitIndex = std::clamp(unitIndex, 0, Length());
    units_.insert(static_cast<size_type>(unitIndex), what.units_);
}

void WideString::Remove(int32 unitIndex, int32 count) {
    unitIndex = std::clamp(unitIndex, 0, Length());
    // Limited to the units after unitIndex, so a large count removes the whole tail.
    count = std::clamp(count, 0, Length() - unitIndex);
    units_.erase(static_cast<size_type>(unitIndex), static_cast<size_type>(count));
}

WideString operator+(WideString a, const WideString& b) {
    return a.Append(b);
}
