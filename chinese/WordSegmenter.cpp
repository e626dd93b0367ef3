#include "chinese/WordSegmenter.h"

#include "chinese/generated/WordReadingsTable.h"

#include <array>

namespace {

using namespace word_tables;

constexpr uint32 kMaxWord = kLongestWord;
constexpr uint32 kRareCharCost = 18000; // -ln(1 / 60,000,000) in thousandths

bool InWordTable(char32_t c) {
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

// The listed words that start text, by length: words[L] is the entry of the
// word of L characters, or kNoEntry. The list is walked down as a trie: the
// words that share the first k characters of the text are one contiguous
// block, and the one of exactly k characters, if any, heads it.
using WordsByLength = std::array<int32, kMaxWord + 1>;

void WordsAt(std::u32string_view text, WordsByLength& words) {
    words.fill(WordSegmenter::kNoEntry);
    const char32_t first = text[0];
    uint32 lo = kFirstWord[first - kFirstCodePoint], hi = kFirstWord[first - kFirstCodePoint + 1];
    for (uint32 k = 1; lo < hi && k <= kMaxWord; ++k) {
        if (WordLength(lo) == k) {
            if (k >= 2) words[k] = static_cast<int32>(lo);
            ++lo;
        }
        if (k >= text.size() || lo >= hi || !InWordTable(text[k])) break;
        // The block narrows to the words whose character k is the text's.
        const char16_t next = static_cast<char16_t>(text[k]);
        lo = PartitionPoint(lo, hi, [&](uint32 w) { return WordChar(w, k) < next; });
        hi = PartitionPoint(lo, hi, [&](uint32 w) { return WordChar(w, k) == next; });
    }
}

} // namespace

void WordSegmenter::Cut(std::u32string_view run, std::vector<Word>& words) {
    words.clear();
    const size_t n = run.size();
    // best[i]: the least cost of cutting run[i..n); take[i]: the first word of that cut.
    std::vector<uint64> best(n + 1, 0);
    std::vector<Word> take(n + 1, Word{1, kNoEntry});
    WordsByLength starting;
    for (size_t i = n; i-- > 0;) {
        take[i] = Word{1, kNoEntry};
        if (!InWordTable(run[i])) {
            // Outside the list no word starts; the character counts as a rare one.
            best[i] = kRareCharCost + best[i + 1];
            continue;
        }
        best[i] = kCharCosts[run[i] - kFirstCodePoint] + best[i + 1];
        WordsAt(run.substr(i), starting);
        for (uint32 length = 2; length <= kMaxWord && length <= n - i; ++length) {
            const int32 entry = starting[length];
            if (entry == kNoEntry) continue;
            const uint64 cost = kWordCosts[entry] + best[i + length];
            if (cost <= best[i]) {
                best[i] = cost;
                take[i] = Word{length, entry};
            }
        }
    }
    for (size_t i = 0; i < n; i += take[i].length)
        words.push_back(take[i]);
}

int32 WordSegmenter::EntryOf(std::u32string_view text) {
    if (text.size() < 2 || text.size() > kMaxWord) return kNoEntry;
    for (char32_t c : text)
        if (!InWordTable(c)) return kNoEntry;
    WordsByLength starting;
    WordsAt(text, starting);
    return starting[text.size()];
}
