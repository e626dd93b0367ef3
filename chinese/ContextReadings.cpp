#include "chinese/ContextReadings.h"

#include "chinese/WordReadings.h"

#include <algorithm>

namespace {

enum class Context {
    kAfterDegree,   // after a word of degree: 很长, 太长, 最长
    kAfterNumber,   // after a number, as a measure word: 一行, 两只, 万重
    kEndOfClause,   // the last character of its clause: 照我还
    kStandingAlone, // wherever no word of the dictionary holds it
};

struct Rule {
    char32_t character;
    Context context;
    std::u32string_view reading;
    // Characters that must not follow it, and that must not stand before the
    // word of degree or the number: 一行人, 一行十人 and 代表团一行 are a
    // party travelling together (xíng), not a row.
    std::u32string_view notBefore = {};
    std::u32string_view notAfter = {};
    // The dictionary's words that keep their own reading: 五行 (the five
    // elements), 九曲 (winding).
    std::u32string_view keptIn = {};
};

constexpr std::u32string_view kNumerals = U"一二两三四五六七八九十百千万几半每";

// Readings as the Modern Chinese Dictionary gives them for these uses.
constexpr Rule kRules[] = {
    {U'长', Context::kAfterDegree, U"cháng"},
    {U'干', Context::kAfterDegree, U"gān"},
    {U'横', Context::kAfterDegree, U"hèng"},
    {U'冲', Context::kAfterDegree, U"chòng"},
    {U'行', Context::kAfterNumber, U"háng", U"人一二两三四五六七八九十", U"团组队们等",
     U"五行 百行"},
    {U'只', Context::kAfterNumber, U"zhī"},
    {U'觉', Context::kAfterNumber, U"jiào"},
    {U'重', Context::kAfterNumber, U"chóng"},
    {U'曲', Context::kAfterNumber, U"qǔ", {}, {}, U"九曲"},
    {U'担', Context::kAfterNumber, U"dàn"},
    {U'还', Context::kEndOfClause, U"huán"},
    {U'弹', Context::kStandingAlone, U"tán"},
    {U'尽', Context::kStandingAlone, U"jìn"},
    {U'泊', Context::kStandingAlone, U"bó"},
};

// Words of degree before an adjective.
constexpr std::u32string_view kDegreeWords[] = {
    // Not 越 and 愈: 越长越高 is growing (zhǎng).
    U"很",   U"太",   U"真",   U"挺",   U"最",   U"更",   U"好",   U"多",   U"极",
    U"较",   U"蛮",   U"够",   U"这么", U"那么", U"非常", U"十分", U"特别", U"比较",
    U"相当", U"如此", U"格外", U"更加", U"极其", U"有点", U"有些",
};

bool IsDegreeWord(std::u32string_view word) {
    return std::find(std::begin(kDegreeWords), std::end(kDegreeWords), word) !=
           std::end(kDegreeWords);
}

// Whether word is one of the space-separated words of list.
bool InList(std::u32string_view list, std::u32string_view word) {
    while (!list.empty()) {
        const size_t space = list.find(U' ');
        if (list.substr(0, space) == word) return true;
        if (space == std::u32string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return false;
}

bool IsNumeral(char32_t c) {
    return kNumerals.find(c) != std::u32string_view::npos;
}

// Where the character at `at` stands in the cut.
struct Place {
    size_t word;  // its word's index
    size_t start; // its word's first character
};

// What the character at `at` follows: the word before it when it stands
// alone, or the rest of its own word when that word ends with it (多长, 一行:
// the dictionary's words of a trigger and the character); empty otherwise.
std::u32string_view Before(std::u32string_view run, const std::vector<WordSegmenter::Word>& words,
                           const Place& p, size_t at) {
    const WordSegmenter::Word& word = words[p.word];
    if (word.length == 1) {
        if (p.word == 0) return {};
        const size_t length = words[p.word - 1].length;
        return run.substr(p.start - length, length);
    }
    if (p.start + word.length != at + 1) return {};
    return run.substr(p.start, word.length - 1);
}

bool Follows(const Rule& rule, std::u32string_view before) {
    if (before.empty()) return false;
    if (rule.context == Context::kAfterDegree) return IsDegreeWord(before);
    return IsNumeral(before.back());
}

bool Applies(const Rule& rule, std::u32string_view run,
             const std::vector<WordSegmenter::Word>& words, const Place& p, size_t at,
             bool endsClause) {
    const bool alone = words[p.word].length == 1;
    switch (rule.context) {
    case Context::kStandingAlone:
        return alone;
    case Context::kEndOfClause:
        return alone && endsClause && at + 1 == run.size();
    case Context::kAfterDegree:
    case Context::kAfterNumber:
        break;
    }
    const std::u32string_view before = Before(run, words, p, at);
    if (!Follows(rule, before)) return false;
    if (!alone && InList(rule.keptIn, run.substr(p.start, words[p.word].length))) return false;
    if (at + 1 < run.size() && rule.notBefore.find(run[at + 1]) != std::u32string_view::npos)
        return false;
    const size_t triggerStart = static_cast<size_t>(before.data() - run.data());
    return triggerStart == 0 ||
           rule.notAfter.find(run[triggerStart - 1]) == std::u32string_view::npos;
}

const Rule* RuleFor(char32_t c) {
    for (const Rule& rule : kRules)
        if (rule.character == c) return &rule;
    return nullptr;
}

} // namespace

void ContextReadings::Apply(std::u32string_view run, const std::vector<WordSegmenter::Word>& words,
                            bool endsClause, uint16* syllables) {
    Place p{0, 0};
    for (size_t at = 0; at < run.size(); ++at) {
        while (at >= p.start + words[p.word].length) {
            p.start += words[p.word].length;
            ++p.word;
        }
        const Rule* rule = RuleFor(run[at]);
        if (rule && Applies(*rule, run, words, p, at, endsClause)) {
            const uint16 s = WordReadings::SyllableOf(rule->reading);
            if (s != WordReadings::kOwnReading) syllables[at] = s;
        }
    }
}

bool ContextReadings::AllReadingsKnown() {
    return std::all_of(std::begin(kRules), std::end(kRules), [](const Rule& rule) {
        return WordReadings::SyllableOf(rule.reading) != WordReadings::kOwnReading;
    });
}
