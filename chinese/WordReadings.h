#pragma once
// The built-in word readings: read character by character, common words come
// out wrong (银行 yín xíng, 重新 zhòng xīn, 孩子 hái zǐ). Text is cut into the
// dictionary's most probable words (WordSegmenter), and each character of a
// word that has a reading of its own is read with that word's syllable; a
// character that stands alone takes the reading its context gives it
// (ContextReadings: 很长 cháng), else its own from the pronunciation table.
// All of it is constant data: nothing is built at run time.

#include "host/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

class WordReadings {
public:
    WordReadings() = delete;

    // A character read on its own, with the pronunciation table's reading.
    static constexpr uint16 kOwnReading = 0xFFFF;

    // For each character of text, the syllable it is read with in its word,
    // or kOwnReading. Words never span characters outside the table's range,
    // so punctuation and Latin text cut the text as they do a sentence.
    static void ReadIn(std::u32string_view text, std::vector<uint16>& syllables);

    // One form of a syllable: field 0 to 3 as in the pronunciation table
    // (pinyin, capitalised, capitals, zhuyin); the sort-key field gives the
    // key's reading part ("HANG2"). Empty for kOwnReading or another field.
    static std::u32string_view Form(uint16 syllable, uint32 field);

    // The reading of a whole word as the dictionary gives it, syllables
    // separated by spaces, in pinyin; empty when the word reads as its
    // characters do or is not in the dictionary.
    static std::u32string Reading(std::u32string_view word);

    // The syllable whose pinyin is `pinyin` ("cháng"), or kOwnReading.
    static uint16 SyllableOf(std::u32string_view pinyin);

    // How many words have readings of their own.
    static int32 SpecialWordCount();
};

// The reading of the character c in field `field`, read with `syllable`
// (from WordReadings::ReadIn): the word's syllable, or the character's own.
std::u32string_view ReadingInWord(char32_t c, uint16 syllable, uint32 field);

// The sort key of c read with `syllable`: the word's reading, then the
// character's own stroke count, as the pronunciation table writes keys.
std::u32string SortKeyInWord(char32_t c, uint16 syllable);
