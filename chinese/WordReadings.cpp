/*
 * Works out which reading each character takes from the text around it. ReadIn splits the text
 * into stretches inside the table's range, and ReadRun has each one cut into words, writes the
 * syllable numbers of words with readings of their own, then lets ContextReadings revise the
 * result. What comes out is a vector parallel to the text, with kOwnReading where nothing
 * overrides the character. ReadingInWord and SortKeyInWord turn such a number into text, falling
 * back on RubyData. Nothing is kept between calls; the tables are constant.
 */
#include "chinese/WordReadings.h"

#include "chinese/ContextReadings.h"
#include "chinese/RubyCharClasses.h"
#include "chinese/RubyData.h"
#include "chinese/WordSegmenter.h"
#include "chinese/generated/WordReadingsTable.h"

#include <algorithm>

namespace {

using namespace word_tables;

// Both ends are inclusive. The segmenter tests against the same two limits, so a run collected
// with this holds no character that Cut would treat as outside its list.
bool InRange(char32_t c) {
    return c >= kFirstCodePoint && c <= kLastCodePoint;
}

// Maps a segmenter entry to its position in kSpecialWords, or -1 when the word has no readings of
// its own. The binary search needs kSpecialWords in ascending order.
int32 SpecialIndex(int32 word) {
    // Tested before the cast below, which would turn -1 into the largest uint32.
    if (word == WordSegmenter::kNoEntry) return -1;
    const uint32* end = kSpecialWords + kSpecialCount;
    const uint32* at = std::lower_bound(kSpecialWords, end, static_cast<uint32>(word));
    // lower_bound gives the first value not less than word, which may be end or a larger entry, so
    // both are ruled out before the position is used.
    return at != end && *at == static_cast<uint32>(word) ? static_cast<int32>(at - kSpecialWords)
                                                         : -1;
}

// A clause goes on past a run of ideographs only into letters or digits.
bool EndsClause(std::u32string_view text, size_t end) {
    // The size test comes first, so text[end] is not read when the run reaches the end of the
    // text.
    return end == text.size() || !(IsRubyLetter(text[end]) || IsRubyNumber(text[end]));
}

// Appends exactly one value for each character of run: the words of a cut cover it without gaps or
// overlaps. ReadIn relies on this to keep its output in step with the text.
void ReadRun(std::u32string_view run, bool endsClause, std::vector<uint16>& out) {
    std::vector<WordSegmenter::Word> words;
    WordSegmenter::Cut(run, words);
    // out already holds the values of earlier text; this index marks where those of the present
    // run begin.
    const size_t first = out.size();
    for (const WordSegmenter::Word& word : words) {
        // A character standing alone has the entry kNoEntry, so it gets -1 here and kOwnReading
        // below, which leaves it open to the context rules.
        const int32 special = SpecialIndex(word.entry);
        // The syllables of a special word lie side by side from kSpecialStarts[special], one for
        // each character, so a word of two characters takes the values at start and start + 1.
        for (uint32 k = 0; k < word.length; ++k)
            out.push_back(special >= 0 ? kSpecialSyllables[kSpecialStarts[special] + k]
                                       : WordReadings::kOwnReading);
    }
    // Runs after the loop because it needs the values of the whole run, and because a pointer into
    // out taken earlier could be invalidated by push_back.
    ContextReadings::Apply(run, words, endsClause, out.data() + first);
}

} // namespace

// Replaces whatever syllables held; afterwards its size equals that of text, and empty text gives
// an empty vector. For 银行A重新 the runs are [0, 2) and [3, 5), the A between them gets kOwnReading,
// and five values result.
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
        // text[i] is known to be in range, so the run has at least one character and the outer
        // loop always advances.
        size_t end = i;
        while (end < text.size() && InRange(text[end]))
            ++end;
        // The run alone cannot show what follows it, so EndsClause looks at the full text.
        ReadRun(text.substr(i, end - i), EndsClause(text, end), syllables);
        i = end;
    }
}

// Each syllable owns a row of kSyllableFormCount string numbers. Fields up to kAllOld are their
// own column, the sort field is column 4, and 5 marks a field that has no form.
std::u32string_view WordReadings::Form(uint16 syllable, uint32 field) {
    // This also catches kOwnReading, so callers may pass it and get an empty view.
    if (syllable >= kSyllableCount) return {};
    uint32 form = field <= RubyData::kAllOld ? field : (field == RubyData::kSort ? 4 : 5);
    if (form > 4) return {};
    const uint32 s = kSyllableForms[syllable * kSyllableFormCount + form];
    // A string ends where the next one starts, so offsets 10 and 14 mean four characters from
    // position 10. The view points into the constant pool and stays valid without a copy.
    return {kPool + kPoolOffsets[s], kPoolOffsets[s + 1] - kPoolOffsets[s]};
}

// Reads the word as if it were a whole text, so cutting and context rules apply to it just as in
// ReadIn.
std::u32string WordReadings::Reading(std::u32string_view word) {
    std::vector<uint16> syllables;
    ReadIn(word, syllables);
    std::u32string out;
    bool special = false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i > 0) out += U' ';
        // One character with a reading from its word or context is enough to return the whole
        // string; the others then appear in it with their own readings.
        special = special || syllables[i] != kOwnReading;
        out += ReadingInWord(word[i], syllables[i], RubyData::kNormal);
    }
    return special ? out : std::u32string();
}

// Compares with each syllable in turn, tone marks included, and returns the first match. The cost
// grows with the table.
uint16 WordReadings::SyllableOf(std::u32string_view pinyin) {
    for (uint16 s = 0; s < kSyllableCount; ++s)
        if (Form(s, RubyData::kNormal) == pinyin) return s;
    return kOwnReading;
}

int32 WordReadings::SpecialWordCount() {
    return static_cast<int32>(kSpecialCount);
}

std::u32string_view ReadingInWord(char32_t c, uint16 syllable, uint32 field) {
    // A word's syllable serves only the fields up to kAllOld. Any other field, the sort key
    // included, comes from the character's own entry, which is why word-aware sort keys are built
    // by SortKeyInWord.
    if (syllable != WordReadings::kOwnReading && field <= RubyData::kAllOld)
        return WordReadings::Form(syllable, field);
    return RubyData::GetField(c, field);
}

// Swaps the reading part of the character's own key and leaves the rest. With a syllable whose
// sort form is HANG2, the own key "XING2,6;" becomes "HANG2,6;".
std::u32string SortKeyInWord(char32_t c, uint16 syllable) {
    const std::u32string_view own = RubyData::GetSortRuby(c);
    if (syllable == WordReadings::kOwnReading) return std::u32string(own);
    // The table's key is reading, ",", strokes, ";": keep the strokes part.
    const size_t comma = own.find(U',');
    std::u32string key(WordReadings::Form(syllable, RubyData::kSort));
    // Without a comma the key is the reading part alone; substr called with npos would throw.
    if (comma != std::u32string_view::npos) key += own.substr(comma);
    return key;
}
