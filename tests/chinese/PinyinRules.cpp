/*
 * Works on single pinyin syllables with tone marks: parses them, checks where and how the mark is
 * written, turns them into zhuyin and builds sort keys. Parse splits a text into unmarked letters,
 * a tone (5 when there is no mark) and the place of the mark; IsStandardForm judges that result,
 * and ZhuyinWithTone and SortKey take it as input. Parsing, checking and upper-casing share the
 * table kMarked. Text that cannot be parsed or converted gives an empty optional.
 */
#include "chinese/PinyinRules.h"

#include <array>
#include <map>
#include <utility>

namespace pinyin_rules {
namespace {

// Precomposed lower-case letters with a tone mark, and their capitals.
struct Marked {
    char32_t letter;
    int tone;
    char32_t lower;
    char32_t upper;
};
// Holds only the pairs that exist as one code point. m with tone 4 or ê with tone 1 is missing,
// and such a letter needs a combining mark.
constexpr std::array<Marked, 30> kMarked{{
    {U'a', 1, U'ā', U'Ā'}, {U'a', 2, U'á', U'Á'}, {U'a', 3, U'ǎ', U'Ǎ'}, {U'a', 4, U'à', U'À'},
    {U'e', 1, U'ē', U'Ē'}, {U'e', 2, U'é', U'É'}, {U'e', 3, U'ě', U'Ě'}, {U'e', 4, U'è', U'È'},
    {U'i', 1, U'ī', U'Ī'}, {U'i', 2, U'í', U'Í'}, {U'i', 3, U'ǐ', U'Ǐ'}, {U'i', 4, U'ì', U'Ì'},
    {U'o', 1, U'ō', U'Ō'}, {U'o', 2, U'ó', U'Ó'}, {U'o', 3, U'ǒ', U'Ǒ'}, {U'o', 4, U'ò', U'Ò'},
    {U'u', 1, U'ū', U'Ū'}, {U'u', 2, U'ú', U'Ú'}, {U'u', 3, U'ǔ', U'Ǔ'}, {U'u', 4, U'ù', U'Ù'},
    {U'ü', 1, U'ǖ', U'Ǖ'}, {U'ü', 2, U'ǘ', U'Ǘ'}, {U'ü', 3, U'ǚ', U'Ǚ'}, {U'ü', 4, U'ǜ', U'Ǜ'},
    {U'ê', 2, U'ế', U'Ế'}, {U'ê', 4, U'ề', U'Ề'}, {U'm', 2, U'ḿ', U'Ḿ'}, {U'n', 2, U'ń', U'Ń'},
    {U'n', 3, U'ň', U'Ň'}, {U'n', 4, U'ǹ', U'Ǹ'},
}};

int CombiningTone(char32_t c) {
    switch (c) {
    case 0x0304:
        return 1;
    case 0x0301:
        return 2;
    case 0x030C:
        return 3;
    case 0x0300:
        return 4;
    default:
        return 0;
    }
}

bool IsPlainLetter(char32_t c) {
    return (c >= U'a' && c <= U'z' && c != U'v') || c == U'ü' || c == U'ê';
}
bool IsVowel(char32_t c) {
    return std::u32string_view(U"aeiouüê").find(c) != std::u32string_view::npos;
}

const std::map<std::u32string, std::u32string>& Initials() {
    static const std::map<std::u32string, std::u32string> m{
        {U"b", U"ㄅ"}, {U"p", U"ㄆ"}, {U"m", U"ㄇ"},  {U"f", U"ㄈ"},  {U"d", U"ㄉ"},  {U"t", U"ㄊ"},
        {U"n", U"ㄋ"}, {U"l", U"ㄌ"}, {U"g", U"ㄍ"},  {U"k", U"ㄎ"},  {U"h", U"ㄏ"},  {U"j", U"ㄐ"},
        {U"q", U"ㄑ"}, {U"x", U"ㄒ"}, {U"zh", U"ㄓ"}, {U"ch", U"ㄔ"}, {U"sh", U"ㄕ"}, {U"r", U"ㄖ"},
        {U"z", U"ㄗ"}, {U"c", U"ㄘ"}, {U"s", U"ㄙ"}};
    return m;
}

// Rimes after the medial (or alone); "e" after i or ü is ê.
std::optional<std::u32string> Rime(std::u32string_view r, char32_t medial) {
    static const std::map<std::u32string, std::u32string> m{
        {U"a", U"ㄚ"},   {U"o", U"ㄛ"},   {U"e", U"ㄜ"},  {U"ê", U"ㄝ"},  {U"ai", U"ㄞ"},
        {U"ei", U"ㄟ"},  {U"ao", U"ㄠ"},  {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"},
        {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"er", U"ㄦ"}, {U"n", U"ㄣ"},  {U"ng", U"ㄥ"}};
    if (r.empty()) return std::u32string();
    if (r == U"e" && (medial == U'i' || medial == U'ü')) return std::u32string(U"ㄝ");
    // A bare n or ng is a rime only after i or ü, as in "in" and "ing"; after u the full form uen
    // or ueng is expected.
    if ((r == U"n" || r == U"ng") && medial != U'i' && medial != U'ü') return std::nullopt;
    const auto it = m.find(std::u32string(r));
    if (it == m.end()) return std::nullopt;
    return it->second;
}

// A final in its full written-out form (iou, uei, uen, ü …) into zhuyin.
std::optional<std::u32string> FinalZhuyin(std::u32string f) {
    // dong becomes ㄉㄨㄥ this way: u is the medial and eng the rime. iong needs its own line because
    // ong after i has no entry in Rime.
    if (f == U"ong") f = U"ueng";
    if (f == U"iong") return std::u32string(U"ㄩㄥ");
    char32_t medial = 0;
    std::u32string out;
    if (!f.empty() && (f[0] == U'i' || f[0] == U'u' || f[0] == U'ü')) {
        medial = f[0];
        out = medial == U'i' ? U"ㄧ" : medial == U'u' ? U"ㄨ" : U"ㄩ";
        f.erase(0, 1);
    } else if (f.empty()) {
        return std::nullopt;
    }
    const auto rime = Rime(f, medial);
    if (!rime) return std::nullopt;
    return out + *rime;
}

} // namespace

std::optional<Syllable> Parse(std::u32string_view text) {
    Syllable s;
    for (char32_t c : text) {
        if (const int t = CombiningTone(c)) {
            // A combining mark needs a letter before it, and a syllable may have one tone only;
            // tone 5 means that none was found yet.
            if (s.base.empty() || s.tone != 5) return std::nullopt;
            s.tone = t;
            s.markIndex = s.base.size() - 1;
            s.combiningMark = true;
            continue;
        }
        bool marked = false;
        for (const Marked& m : kMarked) {
            if (m.lower == c) {
                if (s.tone != 5) return std::nullopt;
                s.tone = m.tone;
                s.markIndex = s.base.size();
                s.base += m.letter;
                marked = true;
            }
        }
        if (marked) continue;
        if (!IsPlainLetter(c)) return std::nullopt;
        s.base += c;
    }
    if (s.base.empty()) return std::nullopt;
    return s;
}

std::size_t ExpectedMarkIndex(std::u32string_view base) {
    // a, e and ê take the mark first: hao at 1, xue at 2. Then comes the o of ou, then the last
    // vowel, so liu and gui both give 2. Without a vowel the first m or n takes it, as in hng at
    // 1.
    for (char32_t v : {U'a', U'e', U'ê'})
        if (const auto i = base.find(v); i != std::u32string_view::npos) return i;
    if (const auto i = base.find(U"ou"); i != std::u32string_view::npos) return i;
    for (std::size_t i = base.size(); i-- > 0;)
        if (IsVowel(base[i])) return i;
    return base.find_first_of(U"mn");
}

bool HasPrecomposedForm(char32_t letter, int tone) {
    for (const Marked& m : kMarked)
        if (m.letter == letter && m.tone == tone) return true;
    return false;
}

bool IsStandardForm(std::u32string_view text) {
    const auto s = Parse(text);
    if (!s) return false;
    if (s->tone == 5) return true;
    if (s->markIndex != ExpectedMarkIndex(s->base)) return false;
    // True when exactly one of the two holds: a combining mark is right only where no single code
    // point exists. m with a combining grave passes, a with one does not.
    return s->combiningMark != HasPrecomposedForm(s->base[s->markIndex], s->tone);
}

std::optional<std::u32string> ZhuyinOf(std::u32string_view base) {
    static const std::map<std::u32string, std::u32string> nasals{
        {U"m", U"ㄇ"}, {U"n", U"ㄋ"}, {U"ng", U"ㄫ"}, {U"hm", U"ㄏㄇ"}, {U"hng", U"ㄏㄫ"}};
    // Must come first: further down, m and n would be taken as initials with an empty final, which
    // fails.
    if (const auto it = nasals.find(std::u32string(base)); it != nasals.end()) return it->second;
    if (base.empty()) return std::nullopt;

    std::u32string initial;
    std::u32string final(base);
    if (base[0] == U'y') {
        // yi, yin, ying keep their i; yu… is ü…; the rest put i before the rime.
        final = base.substr(1);
        // yuan becomes üan, ya becomes ia and you becomes iou.
        if (!final.empty() && final[0] == U'u')
            final[0] = U'ü';
        else if (final.empty() || final[0] != U'i')
            final = U"i" + final;
    } else if (base[0] == U'w') {
        final = base.substr(1);
        if (final != U"u") final = U"u" + final;
    } else {
        // Two letters first, or zh would be taken as z with a final starting in h.
        for (std::size_t n : {2u, 1u}) {
            if (base.size() >= n && Initials().count(std::u32string(base.substr(0, n)))) {
                initial = base.substr(0, n);
                final = base.substr(n);
                break;
            }
        }
        if (!initial.empty()) {
            // This must precede the un rule: jun becomes ün here, and so is not widened to uen as
            // dun is.
            if ((initial == U"j" || initial == U"q" || initial == U"x") && !final.empty() &&
                final[0] == U'u')
                final[0] = U'ü';
            if (final == U"iu") final = U"iou";
            if (final == U"ui") final = U"uei";
            if (final == U"un") final = U"uen";
            // After these initials i has no sign of its own, so zhi is just ㄓ.
            static const std::u32string buzzing[] = {U"zh", U"ch", U"sh", U"r", U"z", U"c", U"s"};
            for (const auto& b : buzzing)
                if (initial == b && final == U"i") return Initials().at(initial);
        }
    }
    if (final == U"iu") final = U"iou";
    if (final == U"iou") {
        return Initials().count(initial) ? Initials().at(initial) + U"ㄧㄡ" : U"ㄧㄡ";
    }
    if (final == U"uei" || final == U"uen") {
        const std::u32string rime = final == U"uei" ? U"ㄨㄟ" : U"ㄨㄣ";
        return initial.empty() ? rime : Initials().at(initial) + rime;
    }
    const auto f = FinalZhuyin(final);
    if (!f) return std::nullopt;
    return (initial.empty() ? std::u32string() : Initials().at(initial)) + *f;
}

std::optional<std::u32string> ZhuyinWithTone(const Syllable& s) {
    auto z = ZhuyinOf(s.base);
    if (!z) return std::nullopt;
    switch (s.tone) {
    case 1:
        return z;
    case 2:
        return *z + U"ˊ";
    case 3:
        return *z + U"ˇ";
    case 4:
        return *z + U"ˋ";
    default:
        // The neutral tone's dot stands before the syllable, while the other marks follow it.
        return U"·" + *z;
    }
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c == U'ü') return U'Ü';
    if (c == U'ê') return U'Ê';
    // Letters with a mark map through the table; other characters, combining marks included, come
    // back unchanged.
    for (const Marked& m : kMarked)
        if (m.lower == c) return m.upper;
    return c;
}

std::u32string ToUpper(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text)
        out += ToUpper(c);
    return out;
}

std::u32string SortKey(const Syllable& s, int strokes) {
    std::u32string key;
    // ü becomes V, so lü is keyed as LV and sorts after LU.
    for (char32_t c : s.base)
        key += c == U'ü' ? U'V' : ToUpper(c);
    key += static_cast<char32_t>(U'0' + s.tone);
    key += U',';
    // Two digits, so that 9 strokes (09) sort before 10; strokes must lie in 0 to 99. xue with
    // tone 2 and 8 strokes gives XUE2,08;
    key += static_cast<char32_t>(U'0' + strokes / 10 % 10);
    key += static_cast<char32_t>(U'0' + strokes % 10);
    key += U';';
    return key;
}

} // namespace pinyin_rules
