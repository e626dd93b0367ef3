#pragma once
// An independent reading of the pinyin rules the generated tables must follow:
// the tests check every generated row against it.

#include <optional>
#include <string>
#include <string_view>

namespace pinyin_rules {

struct Syllable {
    std::u32string base;        // toneless letters, ü and ê kept
    int tone = 5;               // 1 to 4, 5 for the neutral tone
    std::size_t markIndex = 0;  // letter of base that carries the mark (tones 1 to 4)
    bool combiningMark = false; // the mark is a combining character, not precomposed
};

// Reads one syllable: lower-case letters a-z without v, plus ü and ê, at most
// one tone mark. Gives nothing for anything else.
std::optional<Syllable> Parse(std::u32string_view text);

// The letter standard pinyin marks: a or e, the o of "ou", else the last
// vowel; the nasal of m, n, ng, hm, hng.
std::size_t ExpectedMarkIndex(std::u32string_view base);

// Whether Unicode has one character for this letter with this tone mark.
bool HasPrecomposedForm(char32_t letter, int tone);

// True when text is a syllable in standard form: valid letters, the mark on
// the right letter and precomposed wherever Unicode can.
bool IsStandardForm(std::u32string_view text);

// Zhuyin spelling of a toneless syllable; nothing for an unknown syllable.
std::optional<std::u32string> ZhuyinOf(std::u32string_view base);
// With the tone: ˊ ˇ ˋ after the syllable, "·" before it for the neutral tone.
std::optional<std::u32string> ZhuyinWithTone(const Syllable& s);

// Unicode upper case of the letters pinyin uses.
char32_t ToUpper(char32_t c);
std::u32string ToUpper(std::u32string_view text);

// The sort key: toneless syllable in capitals with ü as V, tone digit, ",",
// two-digit stroke count, ";".
std::u32string SortKey(const Syllable& s, int strokes);

} // namespace pinyin_rules
