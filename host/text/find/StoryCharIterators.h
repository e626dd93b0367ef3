#pragma once
// Iterators that let Boost.Regex read a story's UTF-16 units in place as
// folded code points, so that a search costs what the match costs and never a
// copy of the story. The regex only dereferences, steps and compares them; a
// hit's text index is the unit its iterator stands on (`base`).

#include <cstddef>
#include <iterator>

namespace qhost::find {

// How story text is folded before it is matched: full-width forms read as
// their ASCII letters, katakana as hiragana. Plain data, so that folding a
// character costs a few comparisons inside the matcher's loop.
struct TextFold {
    bool width = false;
    bool kana = false;
    char32_t operator()(char32_t c) const {
        if (width) {
            if (c >= 0xFF01 && c <= 0xFF5E)
                c = c - 0xFF01 + 0x21;
            else if (c == 0x3000)
                c = 0x20;
        }
        if (kana && c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
        return c;
    }
    bool Any() const { return width || kana; }
    bool operator==(const TextFold&) const = default;
};

// Text without surrogates: one unit, one code point, so random access, which
// lets the regex take its faster paths for repeats.
class UnitIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = wchar_t;

    UnitIterator() = default;
    UnitIterator(const char16_t* at, TextFold fold) : at_(at), fold_(fold) {}

    wchar_t operator*() const { return static_cast<wchar_t>(fold_(*at_)); }
    wchar_t operator[](difference_type n) const { return static_cast<wchar_t>(fold_(at_[n])); }
    const char16_t* base() const { return at_; }

    UnitIterator& operator++() {
        ++at_;
        return *this;
    }
    UnitIterator operator++(int) {
        UnitIterator was = *this;
        ++at_;
        return was;
    }
    UnitIterator& operator--() {
        --at_;
        return *this;
    }
    UnitIterator operator--(int) {
        UnitIterator was = *this;
        --at_;
        return was;
    }
    UnitIterator& operator+=(difference_type n) {
        at_ += n;
        return *this;
    }
    UnitIterator& operator-=(difference_type n) {
        at_ -= n;
        return *this;
    }
    friend UnitIterator operator+(UnitIterator i, difference_type n) { return i += n; }
    friend UnitIterator operator+(difference_type n, UnitIterator i) { return i += n; }
    friend UnitIterator operator-(UnitIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const UnitIterator& a, const UnitIterator& b) {
        return a.at_ - b.at_;
    }
    friend bool operator==(const UnitIterator& a, const UnitIterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const UnitIterator& a, const UnitIterator& b) {
        return a.at_ <=> b.at_;
    }

private:
    const char16_t* at_ = nullptr;
    TextFold fold_;
};

// Text with surrogates: a pair reads as its code point, a lone surrogate as
// U+FFFD (it matches nothing a user typed). Always stands on the first unit
// of a code point.
class CodePointIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = wchar_t;

    CodePointIterator() = default;
    CodePointIterator(const char16_t* begin, const char16_t* at, const char16_t* end, TextFold fold)
        : begin_(begin), at_(at), end_(end), fold_(fold) {}

    wchar_t operator*() const {
        const char32_t u = *at_;
        char32_t c = u;
        if (StartsPair())
            c = 0x10000 + ((u - 0xD800) << 10) + (at_[1] - 0xDC00);
        else if (IsSurrogate(u))
            c = 0xFFFD;
        return static_cast<wchar_t>(fold_(c));
    }
    const char16_t* base() const { return at_; }

    CodePointIterator& operator++() {
        at_ += StartsPair() ? 2 : 1;
        return *this;
    }
    CodePointIterator operator++(int) {
        CodePointIterator was = *this;
        ++*this;
        return was;
    }
    CodePointIterator& operator--() {
        --at_;
        if (IsLow(*at_) && at_ > begin_ && IsHigh(at_[-1])) --at_;
        return *this;
    }
    CodePointIterator operator--(int) {
        CodePointIterator was = *this;
        --*this;
        return was;
    }
    friend bool operator==(const CodePointIterator& a, const CodePointIterator& b) {
        return a.at_ == b.at_;
    }

private:
    static bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
    static bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
    static bool IsSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDFFF; }
    bool StartsPair() const { return IsHigh(*at_) && at_ + 1 < end_ && IsLow(at_[1]); }

    const char16_t* begin_ = nullptr;
    const char16_t* at_ = nullptr;
    const char16_t* end_ = nullptr;
    TextFold fold_;
};

} // namespace qhost::find
