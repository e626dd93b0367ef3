#include "chinese/WordReadings.h"

#include "chinese/RubyData.h"
#include "chinese/generated/WordReadingsTable.h"

#include <algorithm>

namespace {

using namespace word_tables;

constexpr uint32 kMaxWord = kLongestWord;
static_assert(kMaxWord < 32, "word lengths are kept as bits of a mask");

bool InRange(char32_t c) {
    return c >= kFirstCodePoint && c <= kLastCodePoint;
}

char16_t WordChar(uint32 word, uint32 k) {
    return kWordChars[kWordStarts[word] + k];
}

uint32 WordLength(uint32 word) {
    return kWordStarts[word + 1] - kWordStarts[word];
}

// The first word of [lo, hi) for which `before` no longer holds; `before`
// holds for a leading part of the range only.
template <class Pred> uint32 PartitionPoint(uint32 lo, uint32 hi, Pred before) {
    while (lo < hi) {
        const uint32 mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The lengths of the words that start text (bit L for a word of L
// characters), walking down the sorted list as down a trie: the words that
// share the first k characters of the text are one contiguous block, and the
// one of exactly k characters, if any, heads it.
uint32 WordLengthsAt(std::u32string_view text, uint32* longestWord) {
    const char32_t first = text[0];
    uint32 lo = kFirstWord[first - kFirstCodePoint], hi = kFirstWord[first - kFirstCodePoint + 1];
    uint32 mask = 0;
    for (uint32 k = 1; lo < hi && k <= kMaxWord; ++k) {
        if (WordLength(lo) == k) {
            if (k >= 2) {
                mask |= 1u << k;
                *longestWord = lo;
            }
            ++lo;
        }
        if (k >= text.size() || lo >= hi || !InRange(text[k])) break;
        // The block narrows to the words whose character k is the text's.
        const char16_t next = static_cast<char16_t>(text[k]);
        lo = PartitionPoint(lo, hi, [&](uint32 w) { return WordChar(w, k) < next; });
        hi = PartitionPoint(lo, hi, [&](uint32 w) { return WordChar(w, k) == next; });
    }
    return mask;
}

int32 SpecialIndex(uint32 word) {
    const uint32* end = kSpecialWords + kSpecialCount;
    const uint32* at = std::lower_bound(kSpecialWords, end, word);
    return at != end && *at == word ? static_cast<int32>(at - kSpecialWords) : -1;
}

uint32 LongestIn(uint32 mask) {
    uint32 length = 1;
    for (uint32 l = 2; l <= kMaxWord; ++l)
        if (mask & (1u << l)) length = l;
    return length;
}

// Cuts a run of ideographs into words, longest match first from the front
// and from the back; the cut with fewer words wins, then the one with fewer
// single characters, then the one from the back (in 为人民服务 both give three
// words and one single character, and only the backward cut, 为 人民 服务,
// reads as Chinese does).
std::vector<uint32> CutRun(const std::vector<uint32>& masks) {
    const uint32 n = static_cast<uint32>(masks.size());
    std::vector<uint32> forward, backward; // word lengths in text order
    for (uint32 i = 0; i < n;) {
        const uint32 l = std::min(LongestIn(masks[i]), n - i);
        forward.push_back(l);
        i += l;
    }
    for (uint32 j = n; j > 0;) {
        uint32 l = 1;
        for (uint32 len = std::min(kMaxWord, j); len >= 2; --len)
            if (masks[j - len] & (1u << len)) {
                l = len;
                break;
            }
        backward.push_back(l);
        j -= l;
    }
    std::reverse(backward.begin(), backward.end());
    const auto singles = [](const std::vector<uint32>& cut) {
        return std::count(cut.begin(), cut.end(), 1u);
    };
    if (forward.size() != backward.size())
        return forward.size() < backward.size() ? forward : backward;
    return singles(forward) < singles(backward) ? forward : backward;
}

// The word of `length` characters that starts text, or none.
int32 WordAt(std::u32string_view text, uint32 length) {
    uint32 longest = 0;
    const uint32 mask = WordLengthsAt(text.substr(0, length), &longest);
    return (mask & (1u << length)) ? static_cast<int32>(longest) : -1;
}

void ReadRun(std::u32string_view run, std::vector<uint16>& out) {
    std::vector<uint32> masks(run.size());
    uint32 ignored = 0;
    for (size_t i = 0; i < run.size(); ++i)
        masks[i] = WordLengthsAt(run.substr(i), &ignored);
    size_t at = 0;
    for (uint32 length : CutRun(masks)) {
        const int32 word = length >= 2 ? WordAt(run.substr(at), length) : -1;
        const int32 special = word >= 0 ? SpecialIndex(static_cast<uint32>(word)) : -1;
        for (uint32 k = 0; k < length; ++k)
            out.push_back(special >= 0 ? kSpecialSyllables[kSpecialStarts[special] + k]
                                       : WordReadings::kOwnReading);
        at += length;
    }
}

} // namespace

void WordReadings::ReadIn(std::u32string_view text, std::vector<uint16>& syllables) {
    syllables.clear();
    syllables.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!InRange(text[i])) {
            syllables.push_back(kOwnReading);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && InRange(text[end]))
            ++end;
        if (end - i == 1)
            syllables.push_back(kOwnReading);
        else
            ReadRun(text.substr(i, end - i), syllables);
        i = end;
    }
}

std::u32string_view WordReadings::Form(uint16 syllable, uint32 field) {
    if (syllable >= kSyllableCount) return {};
    uint32 form = field <= RubyData::kAllOld ? field : (field == RubyData::kSort ? 4 : 5);
    if (form > 4) return {};
    const uint32 s = kSyllableForms[syllable * kSyllableFormCount + form];
    return {kPool + kPoolOffsets[s], kPoolOffsets[s + 1] - kPoolOffsets[s]};
}

std::u32string WordReadings::Reading(std::u32string_view word) {
    std::vector<uint16> syllables;
    ReadIn(word, syllables);
    std::u32string out;
    bool special = false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i > 0) out += U' ';
        special = special || syllables[i] != kOwnReading;
        out += ReadingInWord(word[i], syllables[i], RubyData::kNormal);
    }
    return special ? out : std::u32string();
}

int32 WordReadings::SpecialWordCount() {
    return static_cast<int32>(kSpecialCount);
}

std::u32string_view ReadingInWord(char32_t c, uint16 syllable, uint32 field) {
    if (syllable != WordReadings::kOwnReading && field <= RubyData::kAllOld)
        return WordReadings::Form(syllable, field);
    return RubyData::GetField(c, field);
}

std::u32string SortKeyInWord(char32_t c, uint16 syllable) {
    const std::u32string_view own = RubyData::GetSortRuby(c);
    if (syllable == WordReadings::kOwnReading) return std::u32string(own);
    // The table's key is reading, ",", strokes, ";": keep the strokes part.
    const size_t comma = own.find(U',');
    std::u32string key(WordReadings::Form(syllable, RubyData::kSort));
    if (comma != std::u32string_view::npos) key += own.substr(comma);
    return key;
}
