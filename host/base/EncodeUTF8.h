#pragma once
// UTF-8 read and written one character at a time, in place: for text of
// millions of characters, where a call per character or appending byte by
// byte would cost more than the work. Defined here so that such loops keep
// them inline.

namespace utf {
constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsUnicodeScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Decodes one UTF-8 sequence at p (bounded by end). Returns the code point and
// advances p; malformed, overlong, surrogate or truncated input gives
// kReplacement and advances by at least one byte.
inline char32_t DecodeUTF8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b0 = *p++;
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) return kReplacement; // truncated: resume at p
        c = (c << 6) | (*p++ & 0x3F);
    }
    if (c < minimum || !IsUnicodeScalar(c)) return kReplacement;
    return c;
}

// Writes c as UTF-8 at `out`, which has room for 4 bytes; returns the end of
// what it wrote. What is not a Unicode scalar value is written as U+FFFD.
inline char* EncodeUTF8(char32_t c, char* out) {
    if (!IsUnicodeScalar(c)) c = kReplacement;
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
} // namespace utf
