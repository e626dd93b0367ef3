/*
 * Sorts code points into classes by fixed Unicode ranges, with no table and no locale. The classes
 * are tested independently and are not exclusive: U+00B2 is both a number and punctuation here, so
 * a caller that asks several must choose the order.
 */
#include "chinese/RubyCharClasses.h"

namespace {
bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
} // namespace

// U+00D7 and U+00F7 are the multiplication and division signs inside the accented Latin range.
// Chinese ideographs are in none of these ranges, so they are not letters here.
bool IsRubyLetter(char32_t c) {
    return In(c, U'a', U'z') || In(c, U'A', U'Z') || In(c, 0xFF21, 0xFF3A) ||
           In(c, 0xFF41, 0xFF5A) || (In(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) ||
           In(c, 0x370, 0x3FF) || In(c, 0x400, 0x4FF) || In(c, 0x3041, 0x3096) ||
           In(c, 0x30A1, 0x30FA) || In(c, 0x3105, 0x312F) || In(c, 0xAC00, 0xD7A3);
}

bool IsRubyNumber(char32_t c) {
    return In(c, U'0', U'9') || In(c, 0xFF10, 0xFF19) || In(c, 0x2460, 0x249B) ||
           In(c, 0x2160, 0x2188) || In(c, 0x3021, 0x3029) || c == 0x3007 || In(c, 0xB2, 0xB3) ||
           c == 0xB9 || In(c, 0xBC, 0xBE);
}

bool IsRubyPunctuation(char32_t c) {
    return In(c, 0x21, 0x2F) || In(c, 0x3A, 0x40) || In(c, 0x5B, 0x60) || In(c, 0x7B, 0x7E) ||
           In(c, 0xA1, 0xBF) || In(c, 0x2010, 0x2027) || In(c, 0x2030, 0x205E) ||
           In(c, 0x3001, 0x3003) || In(c, 0x3008, 0x3011) || In(c, 0x3014, 0x301F) ||
           In(c, 0xFE10, 0xFE19) || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF01, 0xFF0F) ||
           In(c, 0xFF1A, 0xFF20) || In(c, 0xFF3B, 0xFF40) || In(c, 0xFF5B, 0xFF65);
}

// The ideographic space U+3000 and the no-break space separate as well; the zero-width space
// U+200B does not.
bool IsRubyWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0 ||
           In(c, 0x2000, 0x200A);
}
