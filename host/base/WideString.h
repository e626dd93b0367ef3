#pragma once
// The host's text string: UTF-16 code units, as text indices count them.
// Readers and writers work by code point (UTF32TextChar); characters beyond
// the Basic Multilingual Plane occupy two units as a surrogate pair.

#include "host/base/EncodeUTF8.h"
#include "host/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

class IPMStream;

class UTF32TextChar {
public:
    constexpr UTF32TextChar() = default;
    constexpr UTF32TextChar(char32_t c) : value_(c) {} // NOLINT: code points convert freely
    constexpr char32_t GetValue() const { return value_; }
    constexpr operator char32_t() const { return value_; }

private:
    char32_t value_ = 0;
};

class WideString {
public:
    using size_type = std::u16string::size_type;

    WideString() = default;
    explicit WideString(std::u16string units) : units_(std::move(units)) {}
    explicit WideString(std::u32string_view codePoints);
    // Decodes UTF-8; invalid or truncated sequences become U+FFFD, never raw bytes.
    static WideString FromUTF8(std::string_view utf8);

    std::string ToUTF8() const;
    std::u32string ToUTF32() const;

    // Counts in UTF-16 units, as text indices do.
    int32 Length() const { return static_cast<int32>(units_.size()); }
    // Counts in code points.
    int32 CharCount() const;
    bool empty() const { return units_.empty(); }
    bool IsEmpty() const { return units_.empty(); }
    void clear() { units_.clear(); }
    void Clear() { units_.clear(); }

    // Appends one code point; invalid code points (surrogates, > U+10FFFF) become U+FFFD.
    WideString& Append(UTF32TextChar c);
    WideString& Append(const WideString& other);
    WideString& Append(std::string_view utf8) { return Append(FromUTF8(utf8)); }
    WideString& operator+=(UTF32TextChar c) { return Append(c); }
    WideString& operator+=(const WideString& other) { return Append(other); }

    // The code point starting at unit index i (a lone surrogate reads as U+FFFD),
    // and the number of units it takes.
    UTF32TextChar CharAt(int32 unitIndex, int32* unitsUsed = nullptr) const;
    textchar UnitAt(int32 unitIndex) const { return units_.at(static_cast<size_type>(unitIndex)); }

    WideString Substring(int32 start, int32 count) const;
    // Item n (1-based) of the text cut at every occurrence of `delimiter`;
    // nothing when the text has fewer items or the delimiter is empty.
    std::optional<WideString> GetItem(const WideString& delimiter, int32 nItem) const;
    int32 IndexOf(const WideString& what, int32 from = 0) const;
    void Insert(int32 unitIndex, const WideString& what);
    void Remove(int32 unitIndex, int32 count);

    const std::u16string& Units() const { return units_; }
    std::u16string& Units() { return units_; }

    // Streams the unit count followed by the units.
    void ReadWrite(IPMStream* s);

    // Visits whole code points in order.
    class const_iterator {
    public:
        const_iterator(const WideString* s, int32 i) : s_(s), i_(i) {}
        UTF32TextChar operator*() const { return s_->CharAt(i_); }
        const_iterator& operator++();
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        int32 Position() const { return i_; }

    private:
        const WideString* s_;
        int32 i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Length()}; }

    auto operator<=>(const WideString&) const = default;
    bool operator==(const WideString&) const = default;

private:
    std::u16string units_;
};

WideString operator+(WideString a, const WideString& b);

namespace utf {
void AppendUTF8(std::string& out, char32_t c);
} // namespace utf
